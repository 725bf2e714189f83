/*
 * Chooses how a list reaches its sink and computes its byte length beforehand. A sink that keeps
 * its text is first offered the in-place route; when that declines, or the sink only passes text
 * on, ListWriter makes the text. One ListPump serves whichever route runs.
 */
#include "generator/ListText.h"

#include "generator/ListInPlace.h"
#include "generator/ListPump.h"
#include "generator/ListWriter.h"
#include "generator/NumberFormat.h"

void WriteListText(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump,
                   const ListFormat& format) {
  WriteListText(grid, sink, pump, format, 0);
}

void WriteListText(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump,
                   const ListFormat& format, unsigned threads) {
  ListPump clock(pump);
  // Whatever waits gets its turn before the run starts.
  clock.Now();
  // Sizing walks every filled item, so only a sink that keeps the text pays for it.
  if (sink.KeepsText()) {
    const int64_t size = ListTextSize(grid, format);
    // On false the size is still used, to reserve the sink before ListWriter runs.
    if (WriteListInPlace(grid, format, sink, size, threads, clock)) return;
    sink.Reserve(size);
  }
  ListWriter(grid, sink, clock, format).Run();
}

int64_t ListTextSize(const SequenceGrid& grid, const ListFormat& format) {
  const SEQ_SETTING& s = grid.Setting();
  const int64_t e = grid.EntriesPerItem();
  const int64_t filled = grid.FilledItems();
  int64_t numberChars = 0;
  for (int64_t n = 0; n < filled; ++n) {
    numberChars += NumberLength(s, grid.ItemValue(n));
  }
  numberChars += filled * static_cast<int64_t>(s.PrefixStr.size());
  int64_t tailChars = 0;
  for (int32_t k = 0; k < e; ++k) tailChars += static_cast<int64_t>(grid.EntryTail(k).size());
  // "Head only" leaves the number out of every entry but an item's first.
  bool headOnly = s.SubAddDelimiterTab && s.SubAddOnlyTop;
  int64_t size = numberChars * (headOnly ? 1 : e) + filled * tailChars;
  // Both halves of a split entry are grid columns, so cells below already counts this tab.
  if (grid.TabSplit()) size -= filled * e;  // the tab each entry is split at
  int64_t cells = int64_t{grid.DataColumns()} * grid.DataRows();
  int64_t lines = s.VertHorzInverse ? grid.DataColumns() : grid.DataRows();
  // Two columns by three rows with CR LF and no trailing tab add 6 + 6 - 3 = 9 bytes.
  return size + cells + (format.crlf ? 2 : 1) * lines - (format.trailingTab ? 0 : lines);
}
