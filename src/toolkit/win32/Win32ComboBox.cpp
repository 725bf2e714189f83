/*
 * Drives a system drop-down list and reports a choice only when the selection differs from
 * shownIndex_. SetItemIndex and ClearItems record their result there themselves, so a later
 * notification finds nothing new; the user's changes arrive through Notify.
 */
#include "toolkit/win32/Win32ComboBox.h"

#include "toolkit/EventDispatch.h"
#include "toolkit/win32/Win32Text.h"

Win32ComboBox::Win32ComboBox(HWND hwnd) : Win32Control(hwnd), shownIndex_(ItemIndex()) {}

int Win32ComboBox::ItemIndex() const {
  const LRESULT index = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void Win32ComboBox::SetItemIndex(int index) {
  const auto count = static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0));
  // An index outside the list clears the selection: with 3 items, both 3 and -5 become -1.
  if (index < 0 || index >= count) index = -1;
  SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  shownIndex_ = index;
}

void Win32ComboBox::ClearItems() {
  SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
  shownIndex_ = -1;
}

void Win32ComboBox::AddItem(const std::string& caption) {
  SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(caption).c_str()));
}

void Win32ComboBox::Chosen() {
  const int index = ItemIndex();
  if (index == shownIndex_) return;
  // Recorded before the handler runs, so that an item the handler itself selects is not
  // overwritten here afterwards.
  shownIndex_ = index;
  Dispatch(OnChange);
}

void Win32ComboBox::Notify(WORD code) {
  switch (code) {
    case CBN_DROPDOWN:
      dropped_ = true;
      break;
    case CBN_CLOSEUP:
      dropped_ = false;
      Chosen();
      break;
    case CBN_SELCHANGE:
      // While the list is open, moving through it is not yet a choice.
      if (!dropped_) Chosen();
      break;
    default:
      break;
  }
}
