/*
 * Carries the handler rules shared by the edits, check boxes and grids of the back ends. A setter
 * opens a SetterScope, shows the value while showing_ mutes the control's own report, then
 * dispatches the handler itself. An error from that handler is held and thrown again as the scope
 * ends, so a setter can throw.
 */
#include "toolkit/Controls.h"

#include <utility>

#include "toolkit/EventDispatch.h"
#include "toolkit/GridPainting.h"

namespace {

// Marks a value being shown by its setter, so that what the control reports of it is not taken
// for the user's change; undone however the showing ends.
class Showing {
 public:
  explicit Showing(bool& flag) : flag_(flag) { flag_ = true; }
  ~Showing() { flag_ = false; }
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void TEdit::SetText(const std::string& text) {
  SetterScope scope;
  const std::string before = Text();
  {
    // This block ends before the dispatch, so showing_ is already false if the handler sets the
    // text again.
    Showing showing(showing_);
    ShowText(text);
  }
  // Compares what the control really holds, not the argument: a text it cut back to the old one
  // runs nothing.
  if (Text() != before) Dispatch(OnChange);
}

void TEdit::UserChangedText() {
  if (!showing_) Dispatch(OnChange);
}

bool TEdit::FilterKey(uint16_t virtualKey, std::optional<char>& typed) {
  // Goes first, and its failure does not keep the character from OnKeyPress.
  if (virtualKey != 0 && OnKeyDown) Dispatch([&] { OnKeyDown(virtualKey); });
  if (!typed || !OnKeyPress) return true;
  char key = *typed;
  const bool handled = Dispatch([&] { OnKeyPress(key); });
  // Hands a replaced character back to the caller, even when the filter failed.
  typed = key;
  // A filter that failed discards the character as well.
  return handled && key != 0;
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == Checked()) return;
  SetterScope scope;
  {
    Showing showing(showing_);
    ShowChecked(checked);
  }
  Dispatch(OnClick);
}

void TCheckBox::UserClicked() {
  if (!showing_) Dispatch(OnClick);
}

TStringGrid::TStringGrid() : source_(std::make_shared<EmptyCellSource>()) {}

void TStringGrid::SetSource(std::shared_ptr<const CellSource> source) {
  // Null becomes the empty source, so source_ can always be dereferenced.
  source_ = source ? std::move(source) : std::make_shared<EmptyCellSource>();
  // Reset before ShowSource, so that a paint it causes is not refused.
  drawFailed_ = false;
  ShowSource();
}

bool TStringGrid::PaintCells(TCanvas& canvas, GridGeometry& geometry, const TRect& dirty) {
  if (drawFailed_) return false;
  try {
    ForEachVisibleCell(geometry, dirty,
                       [&](int32_t col, int32_t row, const TRect& rect, TGridDrawState state) {
                         if (OnDrawCell)
                           OnDrawCell(canvas, col, row, rect, state);
                         else
                           DrawDefaultCell(canvas, *source_, col, row, rect, state, FixedColor());
                       });
    return true;
  } catch (...) {
    drawFailed_ = true;
    // The exception_ptr keeps the exception alive after this catch block ends.
    ShowPaintFailureLater(std::current_exception());
    return false;
  }
}
