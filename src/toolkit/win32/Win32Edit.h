#pragma once

#include <string>

#include "toolkit/Controls.h"
#include "toolkit/win32/Win32Control.h"

// An edit over the system's EDIT control, subclassed so that typed characters pass the key
// filter before the edit takes them. The length limit counts code page 932 bytes, and a text
// that code page 932 cannot hold never stays: whatever brought it (typing, pasting, a method
// of input), the edit returns to the text it held before and the error box names the
// character; a paste too long keeps what fits.
// An edit with a key filter has no input method, whose text would not pass the filter.
class Win32Edit : public Win32Control, public TEdit {
 public:
  // maxBytes 0: no limit.
  Win32Edit(HWND hwnd, int maxBytes);
  ~Win32Edit() override;

  bool Enabled() const override { return WindowEnabled(); }
  void SetEnabled(bool enabled) override { EnableWindowKeepingFocus(enabled); }
  void SetFocus() override { TakeFocus(); }
  std::string Text() const override { return text_; }
  TColor Color() const override { return color_; }
  void SetColor(TColor color) override;

  void Notify(WORD code) override;
  HBRUSH BackgroundBrush(HDC dc) override;

 protected:
  void ShowText(const std::string& text) override;

 private:
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);
  void KeepSelection();
  // The control's text, without a change of it reaching the window.
  void PutText(const std::string& text);
  bool CutToLimit(std::wstring& text, size_t& caret) const;

  WNDPROC original_;
  int maxBytes_;
  std::string text_;  // the text last taken, in code page 932
  TColor color_ = clWhite;
  HBRUSH brush_ = nullptr;  // made on the first paint, in brushColor_
  COLORREF brushColor_ = 0;
  bool settingText_ = false;
  std::string refusal_;  // the message of a refused text, until it is shown
  DWORD selectionStart_ = 0;
  DWORD selectionEnd_ = 0;
};
