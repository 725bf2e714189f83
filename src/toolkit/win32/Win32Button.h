/*
 * Joins the program's button interface to a native button window: state and focus calls go to
 * Win32Control, and clicks come in through Notify.
 */
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/win32/Win32Control.h"

class Win32Button : public Win32Control, public TButton {
 public:
  explicit Win32Button(HWND hwnd) : Win32Control(hwnd) {}

  bool Enabled() const override { return WindowEnabled(); }
  void SetEnabled(bool enabled) override { EnableWindowKeepingFocus(enabled); }
  void SetFocus() override { TakeFocus(); }
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;

  void Notify(WORD code) override;
};
