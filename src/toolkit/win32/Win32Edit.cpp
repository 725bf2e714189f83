#include "toolkit/win32/Win32Edit.h"

#include <algorithm>

#include "toolkit/EventDispatch.h"
#include "toolkit/InputRefusal.h"
#include "toolkit/win32/Win32Color.h"
#include "toolkit/win32/Win32Text.h"

namespace {

constexpr UINT kShowRefusal = WM_APP + 1;

// The byte the key filter sees for a typed character: ASCII as it is, anything else as the
// first byte of its code page 932 form, or '?' when it has none.
char KeyByte(wchar_t typed) {
  if (typed < 0x80) return static_cast<char>(typed);
  std::optional<std::string> bytes = Cp932FromWide(std::wstring_view(&typed, 1));
  return bytes && !bytes->empty() ? (*bytes)[0] : '?';
}

// Takes the input method from the edit, or gives it the system's again. Looked up, so that the
// program needs no library beyond the ones every Windows has loaded.
void SetInputMethod(HWND hwnd, bool enabled) {
  using AssociateCall = BOOL(WINAPI*)(HWND, HANDLE, DWORD);
  constexpr DWORD kSystemDefault = 0x10;  // IACE_DEFAULT
  static const auto associate = [] {
    HMODULE imm = LoadLibraryExW(L"imm32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return imm == nullptr ? nullptr
                          : reinterpret_cast<AssociateCall>(reinterpret_cast<void*>(
                                GetProcAddress(imm, "ImmAssociateContextEx")));
  }();
  if (associate != nullptr) associate(hwnd, nullptr, enabled ? kSystemDefault : 0);
}

}  // namespace

Win32Edit::Win32Edit(HWND hwnd, int maxBytes) : Win32Control(hwnd), maxBytes_(maxBytes) {
  text_ = Cp932FromWide(WindowText(hwnd)).value_or(std::string());
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Edit::EditProc)));
}

Win32Edit::~Win32Edit() {
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
  if (brush_ != nullptr) DeleteObject(brush_);
}

void Win32Edit::PutText(const std::string& text) {
  settingText_ = true;
  SetWindowTextW(hwnd_, WideFromCp932(text).c_str());
  settingText_ = false;
}

void Win32Edit::ShowText(const std::string& text) {
  text_ = text;
  PutText(text);
}

void Win32Edit::SetColor(TColor color) {
  color_ = color;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

HBRUSH Win32Edit::BackgroundBrush(HDC dc) {
  // The system's colors are looked up each time: the user may change the scheme.
  const COLORREF ground = ToColorRef(color_);
  if (brush_ == nullptr || ground != brushColor_) {
    if (brush_ != nullptr) DeleteObject(brush_);
    brush_ = CreateSolidBrush(ground);
    brushColor_ = ground;
  }
  SetBkColor(dc, ground);
  // The design's white under a dark scheme takes black text. A disabled edit's text is the
  // system's grey, which its scheme makes legible on the button face the design paints it with.
  SetTextColor(dc, LegibleTextOn(ground, GetSysColor(COLOR_WINDOWTEXT)));
  return brush_;
}

// What was just put in ends at the caret: its last characters go until the rest fits, but
// nothing of what was there before. False when even all of it is too much.
bool Win32Edit::CutToLimit(std::wstring& text, size_t& caret) const {
  int64_t excess = static_cast<int64_t>(Cp932FromWide(text)->size()) - maxBytes_;
  size_t start = caret;
  while (start > selectionStart_ && start > 0 && excess > 0) {
    --start;
    excess -= text[start] < 0x80
                  ? 1
                  : static_cast<int64_t>(Cp932FromWide(std::wstring_view(&text[start], 1))->size());
  }
  if (excess > 0) return false;
  text.erase(start, caret - start);
  caret = start;
  return true;
}

void Win32Edit::Notify(WORD code) {
  if (code != EN_CHANGE || settingText_) return;
  std::wstring wide = WindowText(hwnd_);
  std::optional<std::string> bytes = Cp932FromWide(wide);
  const std::string refusal = bytes ? std::string() : RefusedInputMessage(Utf8FromWide(wide));
  if (bytes && maxBytes_ > 0 && bytes->size() > static_cast<size_t>(maxBytes_)) {
    DWORD caret = 0;
    SendMessageW(hwnd_, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    size_t cut = std::min<size_t>(caret, wide.size());
    if (CutToLimit(wide, cut)) {
      settingText_ = true;
      SetWindowTextW(hwnd_, wide.c_str());
      settingText_ = false;
      SendMessageW(hwnd_, EM_SETSEL, cut, cut);
      bytes = Cp932FromWide(wide);
    } else {
      bytes.reset();
    }
  }
  if (!bytes) {
    PutText(text_);
    SendMessageW(hwnd_, EM_SETSEL, selectionStart_, selectionEnd_);
    if (refusal.empty()) {
      MessageBeep(MB_OK);
    } else if (refusal_.empty()) {
      // Shown once the edit has finished the paste it is in the middle of.
      refusal_ = refusal;
      PostMessageW(hwnd_, kShowRefusal, 0, 0);
    }
    return;
  }
  if (*bytes == text_) return;
  text_ = std::move(*bytes);
  UserChangedText();
}

void Win32Edit::KeepSelection() {
  SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart_),
               reinterpret_cast<LPARAM>(&selectionEnd_));
}

LRESULT Win32Edit::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(original_, hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Win32Edit::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* edit = static_cast<Win32Edit*>(ControlOf(hwnd));
  return Guarded([&] { return edit->Handle(message, wParam, lParam); });
}

LRESULT Win32Edit::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter belongs to the edit, for the key-down handler, not to the dialog navigation.
      LRESULT code = CallOriginal(message, wParam, lParam);
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN: {
      std::optional<char> none;
      FilterKey(static_cast<uint16_t>(wParam), none);
      KeepSelection();
      return CallOriginal(message, wParam, lParam);
    }
    case WM_CHAR: {
      auto typed = static_cast<wchar_t>(wParam);
      std::optional<char> key = KeyByte(typed);
      const char before = *key;
      if (!FilterKey(0, key)) return 0;
      if (*key != before) typed = static_cast<unsigned char>(*key);
      // One line: Enter has done its work as a key.
      if (typed == L'\r' || typed == L'\n') return 0;
      KeepSelection();
      return CallOriginal(message, typed, lParam);
    }
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_IME_CHAR:
      KeepSelection();
      return CallOriginal(message, wParam, lParam);
    case kShowRefusal: {
      const std::string refusal = std::move(refusal_);
      refusal_.clear();
      if (!refusal.empty()) ShowRefusedInput(refusal);
      return 0;
    }
    case WM_SETFOCUS:
      // A filtered edit takes keystrokes only: the input method's text would reach the edit
      // without passing the filter.
      SetInputMethod(hwnd_, !OnKeyPress);
      return CallOriginal(message, wParam, lParam);
    case WM_KILLFOCUS: {
      LRESULT result = CallOriginal(message, wParam, lParam);
      Dispatch(OnExit);
      return result;
    }
    default:
      return CallOriginal(message, wParam, lParam);
  }
}
