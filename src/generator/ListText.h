#pragma once

#include <cstdint>
#include <functional>

#include "generator/SequenceGrid.h"
#include "platform/TextSink.h"

// The list text of a filled grid: row by row, or column by column with VertHorzInverse, every
// cell followed by a tab and every line by CR LF, the last one included.
//
// pump, when set, is called at the start and then every few milliseconds, so that a long run
// lets the window handle its messages. A sink that keeps the text and can give its memory gets
// a plain ASCII text of one column block written straight into it, by several threads.
void WriteListText(const SequenceGrid& grid, TextSink& sink,
                   const std::function<void()>& pump = {});

// The exact length in bytes of that text, so that a string can be sized once.
int64_t ListTextSize(const SequenceGrid& grid);
