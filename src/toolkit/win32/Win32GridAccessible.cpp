/*
 * Answers accessibility requests about a string grid by turning child numbers into cells and
 * asking the grid's GridAccess about them. A request that names a child goes through Resolve,
 * which sorts the number into the table itself, one cell or nothing valid, and the method then
 * answers for that case. Answers that name a cell go the other way, from ChildIndex through
 * ChildId to a number. The methods share only the grid pointer, which Detach clears: whatever
 * needs the grid tests that pointer first. The object's life is separate from the grid's and ends
 * with its last reference.
 */
#include "toolkit/win32/Win32GridAccessible.h"

#include <string>

#include "toolkit/win32/Win32StringGrid.h"
#include "toolkit/win32/Win32Text.h"

namespace {

using Cell = GridAccess::Cell;

// Hands out a new BSTR that the caller must free. Empty text gives a null string and S_FALSE, so a
// reader can tell "no text" from E_OUTOFMEMORY.
HRESULT Text(const std::string& utf8, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (utf8.empty()) return S_FALSE;
  const std::wstring wide = WideFromUtf8(utf8);
  *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The answer for a property the grid does not have: the out pointer is still cleared, so the
// caller never frees a stray value.
HRESULT Nothing(BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  return S_FALSE;
}

void SetLong(VARIANT* out, LONG value) {
  out->vt = VT_I4;
  out->lVal = value;
}

}  // namespace

// The three interfaces form one inheritance chain, so a single pointer serves them all and a query
// for IUnknown gives the same address each time, as COM's identity rule demands.
HRESULT Win32GridAccessible::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG Win32GridAccessible::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

// The count starts at 1 for whoever creates the object, so that holder must release it too. The
// destructor is private, which leaves this as the place of deletion; the result comes from the
// local copy because the member is gone by then.
ULONG Win32GridAccessible::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT Win32GridAccessible::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 0;
  return S_OK;
}

HRESULT Win32GridAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

HRESULT Win32GridAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT Win32GridAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                    UINT*) {
  return E_NOTIMPL;
}

// Child numbers start at 1 and cell indexes at 0: number 1 asks for index 0, the corner.
// CHILDID_SELF is valid but carries no cell, so callers must test valid before cell. A detached
// grid also comes out invalid, which is why callers test for it first and can report
// RPC_E_DISCONNECTED instead of E_INVALIDARG.
Win32GridAccessible::Target Win32GridAccessible::Resolve(const VARIANT& child) const {
  if (grid_ == nullptr || child.vt != VT_I4) return {};
  if (child.lVal == CHILDID_SELF) return {true, std::nullopt};
  const std::optional<Cell> cell = grid_->Access().ChildCell(child.lVal - 1);
  return {cell.has_value(), cell};
}

HRESULT Win32GridAccessible::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_INVALIDARG;
  *parent = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  // The parent is the system's own object for the same window, since this one stands for what is
  // inside it.
  return AccessibleObjectFromWindow(grid_->Handle(), static_cast<DWORD>(OBJID_WINDOW),
                                    __uuidof(IDispatch), reinterpret_cast<void**>(parent));
}

HRESULT Win32GridAccessible::get_accChildCount(long* count) {
  if (count == nullptr) return E_INVALIDARG;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  *count = grid_->Access().ChildCount();
  return S_OK;
}

HRESULT Win32GridAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_INVALIDARG;
  *object = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  const Target target = Resolve(child);
  if (!target.valid) return E_INVALIDARG;
  if (!target.cell) {
    // The caller receives a reference of its own and must release it.
    AddRef();
    *object = this;
    return S_OK;
  }
  return S_FALSE;  // a cell is a simple element, answered here
}

HRESULT Win32GridAccessible::get_accName(VARIANT child, BSTR* name) {
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  const Target target = Resolve(child);
  if (!target.valid) return E_INVALIDARG;
  if (target.cell) return Text(grid_->Access().Text(*target.cell), name);
  if (name == nullptr) return E_INVALIDARG;
  const int length = GetWindowTextLengthW(grid_->Handle());
  // The reported length leaves out the terminator, hence one more character: a 4-letter caption
  // needs a buffer of 5. The resize then cuts to what was really copied, which can be less than
  // the reported length.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(grid_->Handle(), text.data(), length + 1)));
  *name = text.empty() ? nullptr : SysAllocString(text.c_str());
  return *name != nullptr ? S_OK : S_FALSE;
}

HRESULT Win32GridAccessible::get_accValue(VARIANT, BSTR* value) {
  return Nothing(value);
}

HRESULT Win32GridAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  const Target target = Resolve(child);
  if (!target.valid) return E_INVALIDARG;
  if (!target.cell) return Nothing(description);
  return Text(grid_->Access().Description(*target.cell), description);
}

HRESULT Win32GridAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_INVALIDARG;
  // Cleared before the other tests, so a failed call leaves an empty VARIANT.
  VariantInit(role);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  const Target target = Resolve(child);
  if (!target.valid) return E_INVALIDARG;
  LONG value = ROLE_SYSTEM_TABLE;
  if (target.cell) {
    switch (GridAccess::RoleOf(*target.cell)) {
      case GridAccess::Role::ColumnHeader:
        value = ROLE_SYSTEM_COLUMNHEADER;
        break;
      case GridAccess::Role::RowHeader:
        value = ROLE_SYSTEM_ROWHEADER;
        break;
      case GridAccess::Role::Corner:
      case GridAccess::Role::Data:
        value = ROLE_SYSTEM_CELL;
        break;
    }
  }
  SetLong(role, value);
  return S_OK;
}

HRESULT Win32GridAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_INVALIDARG;
  VariantInit(state);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  const Target target = Resolve(child);
  if (!target.valid) return E_INVALIDARG;
  const bool focused = GetFocus() == grid_->Handle();
  // A disabled grid marks its cells unavailable as well, because both branches add to this value.
  LONG value = grid_->Enabled() ? 0 : STATE_SYSTEM_UNAVAILABLE;
  if (!target.cell) {
    value |= STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
  } else {
    const GridAccess access = grid_->Access();
    value |= STATE_SYSTEM_READONLY;
    // No rectangle means that the cell is not on show at present; it still exists and keeps its
    // number.
    if (!access.Rect(*target.cell)) value |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    if (GridAccess::RoleOf(*target.cell) == GridAccess::Role::Data) {
      value |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_MULTISELECTABLE |
               STATE_SYSTEM_EXTSELECTABLE;
      if (access.Selected(*target.cell)) value |= STATE_SYSTEM_SELECTED;
      // Compares two optionals: target.cell is set here, so a grid without a current cell never
      // matches.
      if (focused && access.Current() == target.cell) value |= STATE_SYSTEM_FOCUSED;
    }
  }
  SetLong(state, value);
  return S_OK;
}

HRESULT Win32GridAccessible::get_accHelp(VARIANT, BSTR* help) {
  return Nothing(help);
}

HRESULT Win32GridAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file != nullptr) *file = nullptr;
  if (topic != nullptr) *topic = -1;
  return S_FALSE;
}

HRESULT Win32GridAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  return Nothing(shortcut);
}

HRESULT Win32GridAccessible::get_accFocus(VARIANT* child) {
  if (child == nullptr) return E_INVALIDARG;
  VariantInit(child);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  if (GetFocus() != grid_->Handle()) return S_FALSE;
  const GridAccess access = grid_->Access();
  const std::optional<Cell> current = access.Current();
  const int32_t index = current ? access.ChildIndex(*current) : -1;
  // With the keyboard on the grid but no current cell, the focus is the table itself.
  SetLong(child, index >= 0 ? ChildId(index) : CHILDID_SELF);
  return S_OK;
}

HRESULT Win32GridAccessible::get_accSelection(VARIANT* children) {
  // The current cell stands for the selection: a range of 10^8 cells is not listed one by one.
  if (children == nullptr) return E_INVALIDARG;
  VariantInit(children);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  const GridAccess access = grid_->Access();
  const std::optional<Cell> current = access.Current();
  const int32_t index = current ? access.ChildIndex(*current) : -1;
  // Unlike the focus, this does not depend on the keyboard being on the grid.
  if (index < 0) return S_FALSE;
  SetLong(children, ChildId(index));
  return S_OK;
}

HRESULT Win32GridAccessible::get_accDefaultAction(VARIANT, BSTR* action) {
  return Nothing(action);
}

HRESULT Win32GridAccessible::accSelect(long, VARIANT) {
  // The selection follows the keys and the mouse only.
  return grid_ == nullptr ? RPC_E_DISCONNECTED : DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32GridAccessible::accLocation(long* left, long* top, long* width, long* height,
                                         VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
    return E_INVALIDARG;
  *left = *top = *width = *height = 0;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  const Target target = Resolve(child);
  if (!target.valid) return E_INVALIDARG;
  RECT rect;
  if (!target.cell) {
    GetWindowRect(grid_->Handle(), &rect);
  } else {
    const std::optional<TRect> shown = grid_->Access().Rect(*target.cell);
    if (!shown) return S_FALSE;
    rect = {shown->Left, shown->Top, shown->Right, shown->Bottom};
    // The cell's rectangle is relative to the client area and is mapped as two corner points. With
    // the client area's corner at (300, 200) on the screen, a cell at 10, 20, 60, 40 is reported
    // at (310, 220), 50 wide and 20 high.
    MapWindowPoints(grid_->Handle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
  }
  *left = rect.left;
  *top = rect.top;
  *width = rect.right - rect.left;
  *height = rect.bottom - rect.top;
  return S_OK;
}

// An index of -1 means that nothing lies that way and ends in S_FALSE. Next and previous step
// through the numbering, so they run on from one row to another: with 3 columns, index 2 ends the
// first row and its next is 3. The four arrow directions move by row or column instead. From the
// table only the first and last child can be reached.
HRESULT Win32GridAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_INVALIDARG;
  VariantInit(end);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  const Target target = Resolve(start);
  if (!target.valid) return E_INVALIDARG;
  const GridAccess access = grid_->Access();
  const int32_t count = access.ChildCount();
  // Wider than the count, so that adding 1 to the largest index cannot overflow.
  int64_t index = -1;
  if (!target.cell) {
    if (direction == NAVDIR_FIRSTCHILD) index = 0;
    if (direction == NAVDIR_LASTCHILD) index = int64_t{count} - 1;
  } else {
    const int32_t from = access.ChildIndex(*target.cell);
    Cell to = *target.cell;
    switch (direction) {
      case NAVDIR_NEXT:
        index = int64_t{from} + 1;
        break;
      case NAVDIR_PREVIOUS:
        index = int64_t{from} - 1;
        break;
      case NAVDIR_UP:
        --to.Row;
        break;
      case NAVDIR_DOWN:
        ++to.Row;
        break;
      case NAVDIR_LEFT:
        --to.Col;
        break;
      case NAVDIR_RIGHT:
        ++to.Col;
        break;
      default:
        return E_INVALIDARG;
    }
    // Next and previous leave the cell as it was and have set the index already; without this test
    // it would be overwritten with the starting cell's. A step over the edge relies on ChildIndex
    // giving a negative number.
    if (!(to == *target.cell)) index = access.ChildIndex(to);
  }
  if (index < 0 || index >= count) return S_FALSE;
  SetLong(end, ChildId(static_cast<int32_t>(index)));
  return S_OK;
}

HRESULT Win32GridAccessible::accHitTest(long x, long y, VARIANT* child) {
  if (child == nullptr) return E_INVALIDARG;
  VariantInit(child);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  POINT point{x, y};
  ScreenToClient(grid_->Handle(), &point);
  RECT client;
  GetClientRect(grid_->Handle(), &client);
  // The point arrives in screen coordinates. One on the window's border or scroll bars lies
  // outside the client area and hits nothing, while one inside it but on no cell hits the table.
  if (!PtInRect(&client, point)) return S_FALSE;
  const GridAccess access = grid_->Access();
  const std::optional<Cell> cell = access.CellAt(point.x, point.y);
  const int32_t index = cell ? access.ChildIndex(*cell) : -1;
  SetLong(child, index >= 0 ? ChildId(index) : CHILDID_SELF);
  return S_OK;
}

// Matches get_accDefaultAction, which names no action to carry out.
HRESULT Win32GridAccessible::accDoDefaultAction(VARIANT) {
  return grid_ == nullptr ? RPC_E_DISCONNECTED : DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32GridAccessible::put_accName(VARIANT, BSTR) {
  return E_NOTIMPL;
}

HRESULT Win32GridAccessible::put_accValue(VARIANT, BSTR) {
  return E_NOTIMPL;
}
