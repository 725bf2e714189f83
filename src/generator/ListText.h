#pragma once

#include <cstdint>
#include <functional>

#include "generator/SequenceGrid.h"
#include "platform/TextSink.h"

// The list text of a filled grid: row by row, or column by column with VertHorzInverse, every
// cell followed by a tab and every line by CR LF, the last one included.
//
// pump, when set, is called after every pumpEvery cells, so that a long run can let the window
// handle its messages.
void WriteListText(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump = {},
                   int64_t pumpEvery = 0);

// The exact length in bytes of that text, so that a string can be sized once.
int64_t ListTextSize(const SequenceGrid& grid);
