#pragma once

#include "toolkit/Controls.h"
#include "toolkit/win32/Win32Control.h"

// A check box whose handler runs on every change of state, by a click, a key or from code.
class Win32CheckBox : public Win32Control, public TCheckBox {
 public:
  explicit Win32CheckBox(HWND hwnd) : Win32Control(hwnd) {}

  bool Enabled() const override { return WindowEnabled(); }
  void SetEnabled(bool enabled) override { EnableWindowKeepingFocus(enabled); }
  void SetFocus() override { TakeFocus(); }
  bool Checked() const override;

  void Notify(WORD code) override;

 protected:
  void ShowChecked(bool checked) override;
};
