#pragma once

#include <cstdint>

#include "generator/ListPump.h"
#include "generator/ListText.h"
#include "generator/SequenceGrid.h"
#include "platform/TextSink.h"

// Writes the list of one column block read out by rows, in the clipboard's form and plain ASCII
// (as `format` must have it), straight into the memory of a sink that keeps the text, `threads`
// side by side (0: as many as its size and the cores make worth it). `size` is the text's exact
// size. False, with nothing written, when the text cannot be written so: then it is to be streamed.
bool WriteListInPlace(const SequenceGrid& grid, const ListFormat& format, TextSink& sink,
                      int64_t size, unsigned threads, ListPump& pump);
