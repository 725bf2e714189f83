/*
 * Implements the cell grid as a Win32 window class that does its own drawing, scrolling and input,
 * with row 0 and column 0 frozen. GridProc finds the object behind a window, and Handle passes
 * each message on to the painting, scrolling, key or mouse code. The scroll position lives in
 * leftCol_ and topRow_, and the system's scroll bars just show it. UpdateScrollBars must follow a
 * change of source, scale, column width or view size, because it pulls the position back into
 * range before setting the bars. Painting goes through a bitmap kept between paints, and an
 * exception from drawing is held until a posted message shows it.
 */
#include "platform/win32/Win32StringGrid.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/EventDispatch.h"
#include "platform/win32/Win32Canvas.h"
#include "platform/win32/Win32Colour.h"

namespace {

// What the grid shows before the first source: the corner cell alone.
class EmptySource final : public CellSource {
 public:
  int32_t ColCount() const override { return 1; }
  int32_t RowCount() const override { return 1; }
  std::string Cell(int32_t, int32_t) const override { return {}; }
};

// How far either side of a header boundary the mouse may be to drag it.
constexpr int SizingMargin = 3;
constexpr int WheelRowsPerNotch = 3;
// Milliseconds between the steps of a drag that rests outside the cells.
constexpr UINT DragScrollInterval = 50;
constexpr UINT_PTR DragScrollTimer = 1;
// Shows a drawing's failure once the paint is over.
constexpr UINT ShowDrawFailure = WM_APP + 1;

}  // namespace

const wchar_t* Win32StringGrid::ClassName() {
  // The lambda runs on the first call alone, so the class is registered once however many grids
  // ask for its name.
  static const wchar_t* name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // With this style the second press of a quick pair arrives as WM_LBUTTONDBLCLK, which Handle
    // treats like a first press.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Win32StringGrid::GridProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"TallymintGrid";
    RegisterClassExW(&wc);
    return L"TallymintGrid";
  }();
  return name;
}

Win32StringGrid::Win32StringGrid(HWND hwnd, HFONT font, int dpi)
    : Win32Control(hwnd), source_(std::make_shared<EmptySource>()), font_(font), dpi_(dpi) {
  // Reads the counts through source_, which therefore has to be set by now.
  UpdateScrollBars();
}

Win32StringGrid::~Win32StringGrid() {
  // The context goes first, so the bitmap is no longer selected into it when it is deleted. font_
  // is not deleted here.
  if (bufferDc_ != nullptr) DeleteDC(bufferDc_);
  if (buffer_ != nullptr) DeleteObject(buffer_);
}

// Just the handle is kept, so the font must stay alive until the next SetScale or the end of the
// grid.
void Win32StringGrid::SetScale(HFONT font, int dpi) {
  font_ = font;
  dpi_ = dpi;
  UpdateScrollBars();
  Redraw();
}

void Win32StringGrid::SetSource(std::shared_ptr<const CellSource> source) {
  // A null source becomes the empty one, so source_ can be used everywhere without a check.
  source_ = source ? std::move(source) : std::make_shared<EmptySource>();
  drawFailed_ = false;
  // Data cells run from 1 to count - 1. With headers alone the selection rests at 1, where no cell
  // exists, so code that uses it checks HasDataCells first.
  const int32_t lastCol = std::max(1, ColCount() - 1);
  const int32_t lastRow = std::max(1, RowCount() - 1);
  col_ = std::min(col_, lastCol);
  row_ = std::min(row_, lastRow);
  anchorCol_ = std::min(anchorCol_, lastCol);
  anchorRow_ = std::min(anchorRow_, lastRow);
  // Brings leftCol_ and topRow_ within the new source's size before anything is drawn from them.
  UpdateScrollBars();
  Redraw();
}

int32_t Win32StringGrid::ColCount() const {
  return std::max(1, source_->ColCount());
}

int32_t Win32StringGrid::RowCount() const {
  return std::max(1, source_->RowCount());
}

Win32StringGrid::CellRange Win32StringGrid::Selection() const {
  // The current cell may lie before or after the anchor, so each side of the range is sorted:
  // anchor row 8 and current row 3 give rows 3 to 8.
  return {std::min(anchorCol_, col_), std::min(anchorRow_, row_), std::max(anchorCol_, col_),
          std::max(anchorRow_, row_)};
}

void Win32StringGrid::ScrollTo(int32_t leftCol, int32_t topRow) {
  SetLeftCol(leftCol);
  SetTopRow(topRow);
}

int Win32StringGrid::ColWidth(int32_t col) const {
  const auto changed = changedColWidths_.find(col);
  return changed == changedColWidths_.end() ? Px(DefaultColWidth) : changed->second;
}

void Win32StringGrid::SetColWidth(int32_t col, int width) {
  width = std::max(Px(MinColWidth), width);
  if (width == Px(DefaultColWidth))
    changedColWidths_.erase(col);
  else
    changedColWidths_[col] = width;
  UpdateScrollBars();
  Redraw();
}

int Win32StringGrid::ViewWidth() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  return client.right;
}

int Win32StringGrid::ViewHeight() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  return client.bottom;
}

bool Win32StringGrid::HasDataCells() const {
  return ColCount() > 1 && RowCount() > 1;
}

int Win32StringGrid::FullyVisibleRows() const {
  // The last row needs no grid line below it, so one is added back. With a header and a pitch of
  // 20, a view 99 high gives (99 - 20 + 1) / 20 = 4 rows.
  const int rows = (ViewHeight() - FixedHeight() + GridLineWidth) / RowPitch();
  // A view too low for one row still counts one, so paging moves and the scroll bar's page is not
  // 0.
  return std::max(1, rows);
}

int32_t Win32StringGrid::LastFullyVisibleCol() const {
  const int right = ViewWidth();
  // Starting from leftCol_ means that a column wider than the view counts as visible once it is
  // leftmost, and EnsureVisible leaves it there.
  int32_t last = leftCol_;
  int x = FixedWidth();
  for (int32_t col = leftCol_; col < ColCount(); ++col) {
    const int width = ColWidth(col);
    if (x + width > right) break;
    last = col;
    x += width + GridLineWidth;
  }
  return last;
}

// The leftmost column that still shows all of `col` at the right; `col` itself when it is wider
// than the view.
int32_t Win32StringGrid::LeftColShowingLast(int32_t col) const {
  const int room = ViewWidth() - FixedWidth();
  int32_t left = col;
  int used = ColWidth(col) + GridLineWidth;
  for (int32_t previous = col - 1; previous >= 1; --previous) {
    const int width = ColWidth(previous);
    // With 200 pixels of room and columns 60 wide, the widths and lines add up to 61, 122 and 183;
    // a fourth column would need 243, so three columns fit.
    if (used + width > room) break;
    used += width + GridLineWidth;
    left = previous;
  }
  return left;
}

// -1 beyond the last column; a grid line belongs to the cell on its left, as for rows above.
int32_t Win32StringGrid::ColAt(int x) const {
  if (x < FixedWidth()) return 0;
  int left = FixedWidth();
  for (int32_t col = leftCol_; col < ColCount(); ++col) {
    left += ColWidth(col) + GridLineWidth;
    if (x < left) return col;
  }
  return -1;
}

int32_t Win32StringGrid::RowAt(int y) const {
  if (y < FixedHeight()) return 0;
  // Summed in 64 bits, because a top row near the int32_t limit plus the rows above y could
  // overflow before the check against RowCount.
  const int64_t row = int64_t{topRow_} + (y - FixedHeight()) / RowPitch();
  return row < RowCount() ? static_cast<int32_t>(row) : -1;
}

// Gives the column whose right boundary is near the mouse in the header row, or -1. Where the
// boundaries of two narrow columns are both in reach, the left one is taken.
int32_t Win32StringGrid::SizingColAt(POINT position) const {
  if (position.y < 0 || position.y >= FixedHeight()) return -1;
  const auto atBoundary = [&](int boundary) {
    return std::abs(position.x - boundary) <= SizingMargin;
  };
  if (atBoundary(ColWidth(0))) return 0;
  int left = FixedWidth();
  const int width = ViewWidth();
  for (int32_t col = leftCol_; col < ColCount() && left <= width; ++col) {
    const int boundary = left + ColWidth(col);
    if (atBoundary(boundary)) return col;
    left = boundary + GridLineWidth;
  }
  return -1;
}

int32_t Win32StringGrid::MaxTopRow() const {
  // The top row of the last full page: 101 rows with the header, 10 of them fitting, give 91. A
  // source that fits whole gives 1.
  return std::max(1, RowCount() - FullyVisibleRows());
}

int32_t Win32StringGrid::MaxLeftCol() const {
  // With the header column alone LeftColShowingLast would give 0, but the first scrollable column
  // is 1.
  return ColCount() > 1 ? LeftColShowingLast(ColCount() - 1) : 1;
}

// Takes 64 bits so that callers can add or subtract a page, or pass INT32_MAX for the end, without
// checks; the clamp comes before the narrowing.
void Win32StringGrid::SetTopRow(int64_t row) {
  const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(row, 1, MaxTopRow()));
  if (clamped == topRow_) return;
  topRow_ = clamped;
  UpdateScrollBars();
  Redraw();
}

void Win32StringGrid::SetLeftCol(int64_t col) {
  const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(col, 1, MaxLeftCol()));
  if (clamped == leftCol_) return;
  leftCol_ = clamped;
  // Columns differ in width, so the horizontal page has to be counted again from the new left
  // column.
  UpdateScrollBars();
  Redraw();
}

void Win32StringGrid::UpdateScrollBars() {
  // Showing or hiding a bar resizes the view, which comes back here; once is enough.
  if (updatingBars_) return;
  updatingBars_ = true;
  // The limits may have dropped since the last call, through a smaller source or a larger view,
  // and the bars below need a position within them.
  topRow_ = std::clamp(topRow_, 1, MaxTopRow());
  leftCol_ = std::clamp(leftCol_, 1, MaxLeftCol());
  const int rows = FullyVisibleRows();
  // A Win32 bar stops at its maximum - page + 1, so the maximum is widened by a page less one: a
  // largest top row of 91 and a page of 10 give 100, and the thumb stops at 91.
  SetBar(SB_VERT, {MaxTopRow() + rows - 1, rows, topRow_});
  const int cols = std::max(1, LastFullyVisibleCol() - leftCol_ + 1);
  SetBar(SB_HORZ, {MaxLeftCol() + cols - 1, cols, leftCol_});
  updatingBars_ = false;
}

// Only what changed: a scroll bar that is set draws itself again at once, which takes longer
// than the rest of a preview's refresh.
void Win32StringGrid::SetBar(int bar, BarState state) {
  BarState& shown = bar == SB_VERT ? verticalBar_ : horizontalBar_;
  if (shown == state) return;
  shown = state;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 1;
  info.nMax = state.Max;
  info.nPage = static_cast<UINT>(state.Page);
  info.nPos = state.Position;
  // When the page covers the whole range the system hides the bar, and the resulting WM_SIZE is
  // handled before this call returns.
  SetScrollInfo(hwnd_, bar, &info, TRUE);
}

void Win32StringGrid::Scrolled(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(hwnd_, bar, &info);
  // The message carries 16 bits of the position; the bar itself holds all 32.
  int64_t position = bar == SB_VERT ? topRow_ : leftCol_;
  // At least 1, so that a page request moves the view.
  const int64_t page = std::max<UINT>(1, info.nPage);
  switch (request) {
    case SB_LINEUP:
      --position;
      break;
    case SB_LINEDOWN:
      ++position;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The thumb's position while it is being dragged, in full 32 bits.
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = 1;
      break;
    case SB_BOTTOM:
      // Past any row or column on purpose; SetTopRow or SetLeftCol cuts it to the last position.
      position = INT32_MAX;
      break;
    // The end of a scroll, for one, needs nothing: the position was applied by the requests before
    // it.
    default:
      return;
  }
  if (bar == SB_VERT)
    SetTopRow(position);
  else
    SetLeftCol(position);
}

void Win32StringGrid::MoveCurrent(int32_t col, int32_t row, bool extend) {
  // With headers alone an upper limit below would be 0, and std::clamp is undefined when the lower
  // limit exceeds the upper.
  if (!HasDataCells()) return;
  // Callers may pass cells just out of range, such as column 0 from Left on column 1; they are
  // brought back here.
  col_ = std::clamp(col, 1, ColCount() - 1);
  row_ = std::clamp(row, 1, RowCount() - 1);
  // An extending move leaves the anchor where it is, and the selection spans from there to the new
  // cell.
  if (!extend) {
    anchorCol_ = col_;
    anchorRow_ = row_;
  }
  EnsureVisible(col_, row_);
  Redraw();
}

void Win32StringGrid::EnsureVisible(int32_t col, int32_t row) {
  const int rows = FullyVisibleRows();
  // Scrolls no further than needed: with topRow_ 10 and 5 rows fitting, row 15 sets the top to 15
  // - 5 + 1 = 11.
  if (row < topRow_)
    SetTopRow(row);
  else if (row >= topRow_ + rows)
    SetTopRow(int64_t{row} - rows + 1);
  if (col < leftCol_)
    SetLeftCol(col);
  else if (col > LastFullyVisibleCol())
    SetLeftCol(LeftColShowingLast(col));
}

// Extends the selection to the cell under the mouse; past an edge of the view it reaches one
// cell beyond, which scrolls, and the timer keeps that going while the mouse rests there.
void Win32StringGrid::DragTo(POINT position) {
  const int width = ViewWidth();
  const int height = ViewHeight();
  // Inside the view but right of the table ColAt gives -1, and the last column is taken instead.
  int32_t col;
  if (position.x < FixedWidth())
    col = leftCol_ - 1;
  else if (position.x >= width)
    col = LastFullyVisibleCol() + 1;
  else if (col = ColAt(position.x); col < 0)
    col = ColCount() - 1;
  int32_t row;
  if (position.y < FixedHeight())
    row = topRow_ - 1;
  else if (position.y >= height)
    row = static_cast<int32_t>(std::min<int64_t>(int64_t{topRow_} + FullyVisibleRows(), INT32_MAX));
  else if (row = RowAt(position.y); row < 0)
    row = RowCount() - 1;
  MoveCurrent(col, row, true);
  // The headers count as outside, so a drag that rests on row 0 goes on scrolling up.
  const bool outside = position.x < FixedWidth() || position.x >= width ||
                       position.y < FixedHeight() || position.y >= height;
  // The timer is started once per stay outside. Setting it again on each move would restart its
  // interval, and a mouse kept moving would hold the ticks off.
  if (outside && !dragTimer_) {
    SetTimer(hwnd_, DragScrollTimer, DragScrollInterval, nullptr);
    dragTimer_ = true;
  } else if (!outside && dragTimer_) {
    KillTimer(hwnd_, DragScrollTimer);
    dragTimer_ = false;
  }
}

void Win32StringGrid::KeyDown(WPARAM key) {
  // A negative result has the top bit set, which means the key was down when this message was
  // made.
  const bool extend = GetKeyState(VK_SHIFT) < 0;
  const bool corner = GetKeyState(VK_CONTROL) < 0;
  const int rows = FullyVisibleRows();
  int32_t col = col_;
  int32_t row = row_;
  switch (key) {
    case VK_UP:
      --row;
      break;
    case VK_DOWN:
      // Cut off at INT32_MAX, since the step itself must not overflow; MoveCurrent then clamps to
      // the last row.
      row = static_cast<int32_t>(std::min<int64_t>(int64_t{row} + 1, INT32_MAX));
      break;
    case VK_LEFT:
      --col;
      break;
    case VK_RIGHT:
      col = static_cast<int32_t>(std::min<int64_t>(int64_t{col} + 1, INT32_MAX));
      break;
    case VK_PRIOR:
      row = std::max(1, row - rows);
      // The view moves by the same page as the current row, so the row keeps its height in the
      // window unless a limit stops one of them.
      SetTopRow(int64_t{topRow_} - rows);
      break;
    case VK_NEXT:
      row = static_cast<int32_t>(std::min<int64_t>(int64_t{row} + rows, RowCount() - 1));
      SetTopRow(int64_t{topRow_} + rows);
      break;
    case VK_HOME:
      col = 1;
      if (corner) row = 1;
      break;
    case VK_END:
      col = ColCount() - 1;
      if (corner) row = RowCount() - 1;
      break;
    default:
      return;
  }
  MoveCurrent(col, row, extend);
}

void Win32StringGrid::Wheel(int delta) {
  // Touch pads send fractions of a notch; they add up to whole rows.
  wheelRemainder_ += delta * WheelRowsPerNotch;
  // A full notch gives 120 * 3 / 120 = 3 rows. Two touch pad events of 20 give 60 each: the first
  // moves nothing, the second completes one row.
  const int rows = wheelRemainder_ / WHEEL_DELTA;
  wheelRemainder_ %= WHEEL_DELTA;
  // A positive delta means the wheel was turned away from the user, which goes towards the first
  // row.
  if (rows != 0) SetTopRow(int64_t{topRow_} - rows);
}

// Draws the whole view straight into the given context, without the buffer that WM_PAINT uses.
void Win32StringGrid::PaintInto(HDC dc) {
  RECT all{0, 0, ViewWidth(), ViewHeight()};
  Paint(dc, all);
}

void Win32StringGrid::Paint(HDC dc, const RECT& dirty) {
  const int width = ViewWidth();
  const int height = ViewHeight();
  const int pitch = RowPitch();

  visibleCols_.clear();
  // The header column comes first whatever the scroll position. DrawCells walks this list for each
  // row it draws, so positions are worked out once per paint.
  visibleCols_.push_back({0, 0, ColWidth(0)});
  for (int32_t col = leftCol_, left = FixedWidth(); col < ColCount() && left < width; ++col) {
    visibleCols_.push_back({col, left, ColWidth(col)});
    left += ColWidth(col) + GridLineWidth;
  }
  const VisibleCol& lastCol = visibleCols_.back();
  const int tableRight = std::min(width, lastCol.left + lastCol.width + GridLineWidth);
  // The header is counted as one of the shown rows. With a header and a pitch of 20 and a height
  // of 90, (90 - 20 + 19) / 20 + 1 = 5: the header and four rows, the last one cut off.
  const int64_t shownRows = std::min<int64_t>(int64_t{RowCount()} - topRow_ + 1,
                                              (height - FixedHeight() + pitch - 1) / pitch + 1);
  const int tableBottom =
      static_cast<int>(std::min<int64_t>(height, FixedHeight() + (shownRows - 1) * pitch));

  // The grid lines are what the cells leave uncovered of the table's background.
  FillRect(dc, &dirty, GetSysColorBrush(COLOR_WINDOW));
  RECT table{0, 0, tableRight, tableBottom};
  RECT lines;
  if (IntersectRect(&lines, &table, &dirty))
    FillRect(dc, &lines, GetSysColorBrush(COLOR_BTNSHADOW));

  // Nothing thrown by the drawing gets past the catch below, so the old font is put back and font_
  // does not stay selected in the context.
  HGDIOBJ oldFont = SelectObject(dc, font_);
  // A cell that cannot be drawn (memory ran short, say) must not open a box inside a paint:
  // the error box follows, and the cells are not drawn again until the next source, so that
  // each repaint does not bring another box.
  if (!drawFailed_) {
    try {
      DrawCells(dc, dirty, shownRows);
    } catch (...) {
      drawFailed_ = true;
      drawFailure_ = std::current_exception();
      // Posted rather than sent, so that it is handled after WM_PAINT has reached EndPaint.
      PostMessageW(hwnd_, ShowDrawFailure, 0, 0);
    }
  }
  SelectObject(dc, oldFont);
}

void Win32StringGrid::DrawCells(HDC dc, const RECT& dirty, int64_t shownRows) {
  const int rowHeight = RowHeight();
  const int pitch = RowPitch();
  Win32Canvas canvas(dc);
  const CellRange selection = Selection();
  for (int64_t shown = 0; shown < shownRows; ++shown) {
    // Position 0 is the header and position 1 is topRow_: with topRow_ 50, position 3 is row 52.
    const int32_t row = shown == 0 ? 0 : static_cast<int32_t>(topRow_ + shown - 1);
    const int top = shown == 0 ? 0 : FixedHeight() + static_cast<int>(shown - 1) * pitch;
    // Rows outside the dirty rectangle are skipped before the source is asked for their cells.
    if (top >= dirty.bottom || top + rowHeight <= dirty.top) continue;
    for (const VisibleCol& shownCol : visibleCols_) {
      if (shownCol.left >= dirty.right || shownCol.left + shownCol.width <= dirty.left) continue;
      const TRect rect{shownCol.left, top, shownCol.left + shownCol.width, top + rowHeight};
      TGridDrawState state;
      state.Fixed = row == 0 || shownCol.col == 0;
      state.Selected = !state.Fixed && HasDataCells() && shownCol.col >= selection.Left &&
                       shownCol.col <= selection.Right && row >= selection.Top &&
                       row <= selection.Bottom;
      // A handler replaces the default drawing altogether, background included.
      if (OnDrawCell) {
        OnDrawCell(canvas, shownCol.col, row, rect, state);
      } else {
        canvas.SetBrushColor(state.Fixed ? FixedColor() : clWindow);
        canvas.FillRect(rect);
        if (state.Fixed) canvas.DrawRaisedEdge(rect);
        canvas.DrawTextCentered(source_->Cell(shownCol.col, row), InflateRect(rect, -2, -1));
      }
    }
  }
  if (GetFocus() == hwnd_ && HasDataCells()) {
    // Where the keyboard is, as the system marks a focused item.
    for (const VisibleCol& shownCol : visibleCols_) {
      // One is taken off shownRows because it counts the header. The check also keeps the
      // difference of rows below small enough for an int.
      if (shownCol.col != col_ || row_ < topRow_ || row_ >= topRow_ + shownRows - 1) continue;
      const int top = FixedHeight() + (row_ - topRow_) * pitch;
      RECT focus{shownCol.left, top, shownCol.left + shownCol.width, top + rowHeight};
      // This inverts pixels, so it comes after the cells are filled; drawn twice over the same
      // pixels it would vanish.
      DrawFocusRect(dc, &focus);
    }
  }
}

LRESULT CALLBACK Win32StringGrid::GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* grid = static_cast<Win32StringGrid*>(ControlOf(hwnd));
  // The constructor takes a finished window, so the messages sent during its creation come before
  // there is an object and get the default handling.
  if (grid == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return grid->Handle(message, wParam, lParam);
}

LRESULT Win32StringGrid::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      // At least 1 by 1, so that a view shrunk to nothing still has a bitmap to draw into.
      const SIZE size{std::max(1, ViewWidth()), std::max(1, ViewHeight())};
      if (bufferDc_ == nullptr) bufferDc_ = CreateCompatibleDC(dc);
      if (buffer_ == nullptr || size.cx != bufferSize_.cx || size.cy != bufferSize_.cy) {
        if (buffer_ != nullptr) DeleteObject(buffer_);
        // Made to match the window's context: a new memory context holds a monochrome bitmap, and
        // one made to match that would have no colours.
        buffer_ = CreateCompatibleBitmap(dc, size.cx, size.cy);
        bufferSize_ = size;
        SelectObject(bufferDc_, buffer_);
      }
      Paint(bufferDc_, ps.rcPaint);
      // Copies no more than the dirty rectangle, because the rest of the buffer was not brought up
      // to date by this paint.
      BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, bufferDc_, ps.rcPaint.left, ps.rcPaint.top,
             SRCCOPY);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background is erased. Paint fills it in the buffer, and erasing on screen first
      // would flicker.
      return 1;
    case ShowDrawFailure:
      if (drawFailure_) {
        // Taken out before it is rethrown, so that another such message handled in the meantime
        // finds nothing to show.
        std::exception_ptr failure = std::exchange(drawFailure_, nullptr);
        Dispatch([&failure] { std::rethrow_exception(failure); });
      }
      return 0;
    case WM_SIZE:
      UpdateScrollBars();
      Redraw();
      return 0;
    case WM_VSCROLL:
      Scrolled(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_HSCROLL:
      Scrolled(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_GETDLGCODE:
      // Asks a dialog's keyboard handling to leave the arrow keys to the grid instead of moving
      // the focus with them.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      KeyDown(wParam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focus rectangle has to appear or go.
      Redraw();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      ::SetFocus(hwnd_);
      // The halves are signed: with the mouse captured, a point left of or above the view is
      // negative, and -1 would otherwise read as 65535.
      const POINT position{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // Keeps moves and the release coming here while the mouse is outside the window, which both
      // kinds of drag rely on.
      SetCapture(hwnd_);
      if (const int32_t col = SizingColAt(position); col >= 0) {
        // The boundary keeps its distance from the mouse, so it does not jump on the press.
        sizingCol_ = col;
        // Pressed at x = 203 on a column 100 wide, the origin is 103; moving to x = 223 then gives
        // a width of 120.
        sizingOrigin_ = position.x - ColWidth(col);
        return 0;
      }
      const int32_t col = ColAt(position.x);
      const int32_t row = RowAt(position.y);
      // A header gives 0 and empty space gives -1; neither starts a selection.
      if (col < 1 || row < 1) return 0;
      MoveCurrent(col, row, (wParam & MK_SHIFT) != 0);
      selecting_ = true;
      return 0;
    }
    case WM_MOUSEMOVE: {
      const POINT position{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (sizingCol_ >= 0) {
        SetColWidth(sizingCol_, position.x - sizingOrigin_);
      } else if (selecting_) {
        dragPosition_ = position;
        DragTo(position);
      }
      return 0;
    }
    case WM_TIMER:
      // KillTimer leaves ticks that are already queued, so one may still arrive after the drag has
      // ended.
      if (wParam == DragScrollTimer && selecting_) DragTo(dragPosition_);
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      // Releasing sends WM_CAPTURECHANGED, which runs the lines below as well; doing so twice is
      // harmless. Losing the capture to another window ends a drag the same way.
      if (message == WM_LBUTTONUP) ReleaseCapture();
      sizingCol_ = -1;
      selecting_ = false;
      if (dragTimer_) KillTimer(hwnd_, DragScrollTimer);
      dragTimer_ = false;
      return 0;
    case WM_SETCURSOR: {
      if (LOWORD(lParam) == HTCLIENT) {
        // The message carries a hit-test code but no coordinates, so the position is asked for and
        // turned into the view's own.
        POINT position;
        GetCursorPos(&position);
        ScreenToClient(hwnd_, &position);
        if (sizingCol_ >= 0 || SizingColAt(position) >= 0) {
          SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
          // TRUE ends the handling here; the default would set the class's arrow again.
          return TRUE;
        }
      }
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}
