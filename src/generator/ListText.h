#pragma once

#include <cstdint>
#include <functional>

#include "generator/SequenceGrid.h"
#include "platform/TextSink.h"

// How the lines of the list are ended. The default is the clipboard's form: every cell followed
// by a tab and every line by CR LF; a pipe may want neither the last tab nor the CR.
struct ListFormat {
  bool trailingTab = true;  // a tab after the last cell of a line as well
  bool crlf = true;         // CR LF line ends, else LF
};

// The list text of a filled grid: row by row, or column by column with VertHorzInverse, every
// cell followed by a tab and every line by CR LF, the last one included (as `format` has it).
//
// pump, when set, is called at the start and then every few milliseconds, so that a long run
// lets the window handle its messages. A sink that keeps the text and can give its memory gets
// a plain ASCII text of one column block in the clipboard's form written straight into it, by
// several threads.
void WriteListText(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump = {},
                   const ListFormat& format = {});
// The same with the number of threads that write a text in place given, whatever its size, so
// that tests reach the edges of their ranges on any machine; 0 leaves it to the size and the
// cores.
void WriteListText(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump,
                   const ListFormat& format, unsigned threads);

// The exact length in bytes of that text, so that a string can be sized once.
int64_t ListTextSize(const SequenceGrid& grid, const ListFormat& format = {});
