#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/ListOutput.h"
#include "generator/ListPieces.h"
#include "generator/ListPump.h"
#include "generator/ListText.h"
#include "generator/SequenceGrid.h"

// Writes the list in read-out order. Wherever a run of cells repeats with only its numbers
// changed, its text is made once as a template and later runs only overwrite their numbers in a
// copy of it: the numbers of a run mostly share one length, so this is a block copy and a few
// small stores per item. The runs are an item's cells down a column (the column read-out) and a
// band of lines across the column blocks, one item of each block (the row read-out). Layouts
// whose runs are too large for a template are written cell by cell.
//
// A writer either fills space that it hands to the sink, or writes items straight into the
// text's own memory (see ListInPlace.h), where it never writes a byte at or beyond `limit`: a
// writer that would run long stops before it reaches another thread's range.
class ListWriter {
 public:
  ListWriter(const SequenceGrid& grid, TextSink& sink, ListPump& pump, const ListFormat& format);
  ListWriter(const SequenceGrid& grid, char* out, char* limit, ListPump& pump);

  // Whether a run can be written in place: one column block read out by rows, in the
  // clipboard's form, so that its items stand one after the other, each from one template.
  static bool WritesItemsInOrder(const SequenceGrid& grid, const ListFormat& format);

  void Run();

  // Bands [from, to) of a run written in place, an item each (those past the last filled item
  // are its empty rows). Returns where the writing ended.
  char* RunBands(int64_t from, int64_t to);

 private:
  using Side = SequenceGrid::Side;

  // How a layout is written: the longest cell it can make, whether its runs fit templates, and
  // (by rows) whether a band is kept whole or written a line at a time.
  struct Plan {
    size_t maxCell = 0;
    bool useTemplates = false;
    bool byLines = false;
    bool itemLines = false;  // one item a line: one column block, one entry an item
    int32_t linesPerTemplate = 1;
  };
  static Plan MakePlan(const SequenceGrid& grid);

  // The most one step may add: a template, a cell or a run of empty cells.
  static size_t MostPerStep(const Plan& plan);
  // The number parts and entry tails kept for reuse.
  void KeepTexts();

  // One line of a band, made for the lengths of the band's numbers (a generation of them) and
  // of its entry's tail; where its numbers (of which block) and its tail stand. It holds the
  // numbers of one band and the tail of one entry, so that the next line of the band changes
  // only the bytes in which its tail differs.
  struct LineTemplate {
    uint64_t generation = 0;  // none yet
    size_t tailSize = 0;
    bool shown = false;
    int32_t band = -1;
    PaddedText tail;
    PaddedText text;
    std::vector<uint32_t> numberAt;
    std::vector<uint32_t> numberSlot;
    std::vector<uint32_t> tailAt;
    uint32_t tailFrom = 0;  // the same in every cell of a line
    int64_t cells = 0;
  };

  // A run of cells whose numbers stand at known places: numberAt[slot] is where the number of
  // the item in that slot goes (a band has a slot per column block, a column item one).
  struct Template {
    bool valid = false;
    Side side = Side::Whole;
    PaddedText text;
    std::vector<int64_t> numberSizes;  // per slot, -1 for a slot without an item
    std::vector<std::vector<uint32_t>> numberAt;
    int64_t cells = 0;
  };

  // Where a cell appended to a template's text has its number and its entry tail (from
  // tailFrom on); -1 for none.
  struct CellPlaces {
    int64_t numberAt = -1;
    int64_t tailAt = -1;
    uint32_t tailFrom = 0;
  };

  struct NumberSlot {
    int64_t item = -1;
    PaddedText text;
  };

  void WriteRows(int32_t from, int32_t to);
  void WriteBands(int32_t from, int32_t to);
  void WriteItemLines(int32_t from, int32_t to);
  void WriteBandsByLines(int32_t from, int32_t to);
  void BuildLine(LineTemplate& t, int32_t band, int32_t blocks, int32_t entry);
  void PutLine(LineTemplate& t, int32_t band, std::string_view tail);
  void WriteRowsCellByCell();
  void WriteColumn(int32_t col);
  void PutCell(int32_t block, const SequenceGrid::Place& place);
  template <typename NumberOf>
  void PutTemplate(const Template& t, NumberOf numberOf);
  CellPlaces AppendTemplateCell(std::string& text, int64_t item, std::string_view number, Side side,
                                int32_t entry);
  void AppendTemplateCell(Template& t, std::string& text, int32_t slot, int64_t item,
                          std::string_view number, Side side, int32_t entry);
  void StartTemplate(Template& t, size_t slots);
  void EndLine(std::string& text);
  bool FormatBandNumbers(int32_t band, int32_t blocks);
  void BuildBand(int32_t band, int32_t blocks, int32_t part);
  void BuildColumnItem(int64_t item, Side side);
  void PutLineEnd();
  void Pumped(int64_t cells) { pump_.Cells(cells); }
  std::string_view NumberPart(int32_t block, int64_t item);
  std::string_view Tail(int32_t entry);
  void Reserve(size_t size) { out_ = output_.Reserve(out_, size); }

  const SequenceGrid& grid_;
  const SEQ_SETTING& s_;
  ListPump& pump_;
  const ListFormat format_;
  const std::string_view lineEnd_;
  const int64_t filled_ = grid_.FilledItems();
  const int64_t itemsPerBlock_ = s_.ReturnCount > 0 ? s_.ReturnCount : 0;
  const Plan plan_;
  ListOutput output_;
  char* out_ = nullptr;
  std::vector<NumberSlot> numbers_;
  std::vector<PaddedText> tails_;
  int32_t lastTailEntry_ = -1;
  PaddedText lastTail_;
  std::string number_;
  std::vector<std::string> bandNumbers_;
  std::vector<Template> band_;
  std::vector<int64_t> bandSizes_;
  uint64_t lineGeneration_ = 0;
  static constexpr size_t kLineTemplates = 4;
  LineTemplate lines_[kLineTemplates];
  size_t nextLine_ = 0;
  Template column_;
  PaddedText line_;
  std::vector<char> lineBlock_;
};
