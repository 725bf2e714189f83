#pragma once

#include "toolkit/Controls.h"
#include "toolkit/win32/Win32Control.h"

// A drop-down list whose handler runs only on the user's choice of another item: once when the
// opened list closes on it, or at once when a key changes the closed list. Code that selects
// or fills it runs nothing.
class Win32ComboBox : public Win32Control, public TComboBox {
 public:
  explicit Win32ComboBox(HWND hwnd);

  bool Enabled() const override { return WindowEnabled(); }
  void SetEnabled(bool enabled) override { EnableWindowKeepingFocus(enabled); }
  void SetFocus() override { TakeFocus(); }
  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  void ClearItems() override;
  void AddItem(const std::string& caption) override;

  void Notify(WORD code) override;

 private:
  void Chosen();

  bool dropped_ = false;
  int shownIndex_ = -1;  // the item the handler last knew of
};
