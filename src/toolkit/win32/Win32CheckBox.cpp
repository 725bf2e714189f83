/*
 * Reads and sets the native check mark by message, and passes a click on to UserClicked.
 */
#include "toolkit/win32/Win32CheckBox.h"

bool Win32CheckBox::Checked() const {
  return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32CheckBox::ShowChecked(bool checked) {
  // BM_SETCHECK sends no BN_CLICKED, so this does not come back through Notify.
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32CheckBox::Notify(WORD code) {
  if (code == BN_CLICKED) UserClicked();
}
