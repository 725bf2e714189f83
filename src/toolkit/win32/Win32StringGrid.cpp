#include "toolkit/win32/Win32StringGrid.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "toolkit/EventDispatch.h"
#include "toolkit/GridPainting.h"
#include "toolkit/win32/Win32Canvas.h"
#include "toolkit/win32/Win32Color.h"
#include "toolkit/win32/Win32GridAccessible.h"

namespace {

constexpr UINT DragScrollInterval = 50;
constexpr UINT_PTR DragScrollTimer = 1;
// Shows a drawing's failure once the paint is over.
constexpr UINT ShowDrawFailure = WM_APP + 1;
// Tells readers of the current cell once the system has told them of the grid's focus.
constexpr UINT TellFocus = WM_APP + 2;

}  // namespace

const wchar_t* Win32StringGrid::ClassName() {
  static const wchar_t* name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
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
    : Win32Control(hwnd),
      font_(font),
      dpi_(dpi),
      geometry_(Px(DefaultColWidth), Px(DefaultRowHeight), Px(MinColWidth)) {
  Changed();
}

Win32StringGrid::~Win32StringGrid() {
  if (accessible_ != nullptr) {
    accessible_->Detach();
    accessible_->Release();
  }
  if (bufferDc_ != nullptr) DeleteDC(bufferDc_);
  if (buffer_ != nullptr) DeleteObject(buffer_);
}

void Win32StringGrid::SetScale(HFONT font, int dpi) {
  font_ = font;
  dpi_ = dpi;
  geometry_.SetCellSizes(Px(DefaultColWidth), Px(DefaultRowHeight), Px(MinColWidth));
  Changed();
}

void Win32StringGrid::ShowSource() {
  geometry_.SetCounts(Source().ColCount(), Source().RowCount());
  NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd_, OBJID_CLIENT, CHILDID_SELF);
  toldCurrent_ = {};
  toldSelection_ = std::nullopt;
  Changed();
}

void Win32StringGrid::ShowPaintFailureLater(std::exception_ptr failure) {
  drawFailure_ = std::move(failure);
  PostMessageW(hwnd_, ShowDrawFailure, 0, 0);
}

void Win32StringGrid::ScrollTo(int32_t leftCol, int32_t topRow) {
  geometry_.ScrollTo(leftCol, topRow);
  Changed();
}

// After anything that may move the view: the bars follow, and the view is drawn again.
void Win32StringGrid::Changed() {
  UpdateScrollBars();
  InvalidateRect(hwnd_, nullptr, FALSE);
  TellReaders();
}

void Win32StringGrid::TellReaders() {
  if (GetFocus() != hwnd_ || !geometry_.HasDataCells()) return;
  const GridAccess::Cell current{geometry_.Col(), geometry_.Row()};
  const GridGeometry::CellRange selection = geometry_.Selection();
  const int32_t index = Access().ChildIndex(current);
  const LONG child = index >= 0 ? Win32GridAccessible::ChildId(index) : CHILDID_SELF;
  // The selection first, as the system's lists tell it, so that the focused cell is read out
  // as selected.
  if (selection != toldSelection_) {
    // A selection of one cell is that cell; a range is a change within the grid.
    const bool single = selection.Left == selection.Right && selection.Top == selection.Bottom;
    NotifyWinEvent(single ? EVENT_OBJECT_SELECTION : EVENT_OBJECT_SELECTIONWITHIN, hwnd_,
                   OBJID_CLIENT, single ? child : CHILDID_SELF);
  }
  if (current != toldCurrent_ && index >= 0)
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, child);
  toldCurrent_ = current;
  toldSelection_ = selection;
}

void Win32StringGrid::UpdateScrollBars() {
  // Showing or hiding a bar resizes the view, which comes back here; once is enough.
  if (updatingBars_) return;
  updatingBars_ = true;
  const int rows = geometry_.FullyVisibleRows();
  SetBar(SB_VERT, {geometry_.MaxTopRow() + rows - 1, rows, geometry_.TopRow()});
  const int cols = geometry_.ColPage();
  SetBar(SB_HORZ, {geometry_.MaxLeftCol() + cols - 1, cols, geometry_.LeftCol()});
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
  SetScrollInfo(hwnd_, bar, &info, TRUE);
}

void Win32StringGrid::Scrolled(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(hwnd_, bar, &info);
  // The message carries 16 bits of the position; the bar itself holds all 32.
  int64_t position = bar == SB_VERT ? geometry_.TopRow() : geometry_.LeftCol();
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
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = 1;
      break;
    case SB_BOTTOM:
      position = INT32_MAX;
      break;
    default:
      return;
  }
  if (bar == SB_VERT)
    geometry_.ScrollTo(geometry_.LeftCol(), position);
  else
    geometry_.ScrollTo(position, geometry_.TopRow());
  Changed();
}

void Win32StringGrid::DragTo(POINT position) {
  const bool outside = geometry_.DragTo(position.x, position.y);
  Changed();
  // Outside the cells the timer goes on scrolling while the mouse rests there.
  if (outside && !dragTimer_) {
    SetTimer(hwnd_, DragScrollTimer, DragScrollInterval, nullptr);
    dragTimer_ = true;
  } else if (!outside && dragTimer_) {
    KillTimer(hwnd_, DragScrollTimer);
    dragTimer_ = false;
  }
}

void Win32StringGrid::KeyDown(WPARAM key) {
  using Key = GridGeometry::Key;
  Key move;
  switch (key) {
    case VK_UP:
      move = Key::Up;
      break;
    case VK_DOWN:
      move = Key::Down;
      break;
    case VK_LEFT:
      move = Key::Left;
      break;
    case VK_RIGHT:
      move = Key::Right;
      break;
    case VK_PRIOR:
      move = Key::PageUp;
      break;
    case VK_NEXT:
      move = Key::PageDown;
      break;
    case VK_HOME:
      move = Key::Home;
      break;
    case VK_END:
      move = Key::End;
      break;
    default:
      return;
  }
  geometry_.PressKey(move, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
  Changed();
}

void Win32StringGrid::PaintInto(HDC dc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  Paint(dc, client);
}

void Win32StringGrid::Paint(HDC dc, const RECT& dirty) {
  // The grid lines are what the cells leave uncovered of the table's background.
  FillRect(dc, &dirty, GetSysColorBrush(COLOR_WINDOW));
  RECT table{0, 0, geometry_.TableRight(), geometry_.TableBottom()};
  RECT lines;
  if (IntersectRect(&lines, &table, &dirty)) {
    FillRect(dc, &lines, GetSysColorBrush(COLOR_BTNSHADOW));
  }
  HGDIOBJ oldFont = SelectObject(dc, font_);
  Win32Canvas canvas(dc);
  const TRect cells{dirty.left, dirty.top, dirty.right, dirty.bottom};
  if (PaintCells(canvas, geometry_, cells)) DrawFocus(dc, cells);
  SelectObject(dc, oldFont);
}

void Win32StringGrid::DrawFocus(HDC dc, const TRect& dirty) {
  if (GetFocus() != hwnd_ || !geometry_.HasDataCells()) return;
  ForEachVisibleCell(geometry_, dirty, [&](int32_t col, int32_t row, const TRect& rect, auto) {
    if (col != geometry_.Col() || row != geometry_.Row()) return;
    const RECT focus{rect.Left, rect.Top, rect.Right, rect.Bottom};
    DrawFocusRect(dc, &focus);
  });
}

LRESULT CALLBACK Win32StringGrid::GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* grid = static_cast<Win32StringGrid*>(ControlOf(hwnd));
  if (grid == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return Guarded([&] { return grid->Handle(message, wParam, lParam); });
}

LRESULT Win32StringGrid::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      RECT client;
      GetClientRect(hwnd_, &client);
      const SIZE size{std::max(1L, client.right), std::max(1L, client.bottom)};
      if (bufferDc_ == nullptr) bufferDc_ = CreateCompatibleDC(dc);
      if (buffer_ == nullptr || size.cx != bufferSize_.cx || size.cy != bufferSize_.cy) {
        // The old bitmap leaves the memory DC before it goes: a selected one is not deleted.
        if (HBITMAP bitmap = CreateCompatibleBitmap(dc, size.cx, size.cy)) {
          SelectObject(bufferDc_, bitmap);
          if (buffer_ != nullptr) DeleteObject(buffer_);
          buffer_ = bitmap;
          bufferSize_ = size;
        }
      }
      Paint(bufferDc_, ps.rcPaint);
      BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, bufferDc_, ps.rcPaint.left, ps.rcPaint.top,
             SRCCOPY);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case ShowDrawFailure:
      if (drawFailure_) ShowFailure(std::exchange(drawFailure_, nullptr));
      return 0;
    case WM_SIZE:
      geometry_.SetViewSize(LOWORD(lParam), HIWORD(lParam));
      Changed();
      return 0;
    case WM_VSCROLL:
      Scrolled(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_HSCROLL:
      Scrolled(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      geometry_.Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
      Changed();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      KeyDown(wParam);
      return 0;
    case WM_SETFOCUS:
      // A click tells of the cell it makes current at once; the keyboard's focus, later.
      toldCurrent_ = {};
      PostMessageW(hwnd_, TellFocus, 0, 0);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case TellFocus:
      TellReaders();
      return 0;
    case WM_GETOBJECT:
      if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return DefWindowProcW(hwnd_, message, wParam, lParam);
      if (accessible_ == nullptr) {
        // Handing the object to a reader in another process marshals it through COM, which
        // this thread had no use for before the first reader came.
        static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        (void)com;
        accessible_ = new Win32GridAccessible(this);
      }
      return LresultFromObject(__uuidof(IAccessible), wParam, accessible_);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      ::SetFocus(hwnd_);
      const POINT position{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      SetCapture(hwnd_);
      if (const int32_t col = geometry_.SizingColAt(position.x, position.y); col >= 0) {
        // The boundary keeps its distance from the mouse, so it does not jump on the press.
        sizingCol_ = col;
        sizingOrigin_ = position.x - geometry_.ColWidth(col);
        return 0;
      }
      const int32_t col = geometry_.ColAt(position.x);
      const int32_t row = geometry_.RowAt(position.y);
      if (col < 1 || row < 1) return 0;
      geometry_.MoveCurrent(col, row, (wParam & MK_SHIFT) != 0);
      Changed();
      selecting_ = true;
      return 0;
    }
    case WM_MOUSEMOVE: {
      const POINT position{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (sizingCol_ >= 0) {
        geometry_.SetColWidth(sizingCol_, position.x - sizingOrigin_);
        Changed();
      } else if (selecting_) {
        dragPosition_ = position;
        DragTo(position);
      }
      return 0;
    }
    case WM_TIMER:
      if (wParam == DragScrollTimer && selecting_) DragTo(dragPosition_);
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (message == WM_LBUTTONUP) ReleaseCapture();
      sizingCol_ = -1;
      selecting_ = false;
      if (dragTimer_) KillTimer(hwnd_, DragScrollTimer);
      dragTimer_ = false;
      return 0;
    case WM_SETCURSOR: {
      if (LOWORD(lParam) == HTCLIENT) {
        POINT position;
        GetCursorPos(&position);
        ScreenToClient(hwnd_, &position);
        if (sizingCol_ >= 0 || geometry_.SizingColAt(position.x, position.y) >= 0) {
          SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
          return TRUE;
        }
      }
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}
