#include "toolkit/win32/Win32ClipboardOwner.h"

#include <stdexcept>

namespace {

constexpr wchar_t kOwnerClass[] = L"TallymintClipboardOwner";
// Another program may hold the clipboard for a moment: a clipboard manager or a remote desktop
// reading what was just put there.
constexpr ULONGLONG kClipboardPatience = 1000;  // milliseconds

}  // namespace

Win32ClipboardOwner::Win32ClipboardOwner() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  static const bool registered = [instance] {
    WNDCLASSEXW owner{};
    owner.cbSize = sizeof owner;
    owner.lpfnWndProc = &Win32ClipboardOwner::OwnerProc;
    owner.hInstance = instance;
    owner.lpszClassName = kOwnerClass;
    return RegisterClassExW(&owner) != 0;
  }();
  (void)registered;
  hwnd_ =
      CreateWindowExW(0, kOwnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (hwnd_ == nullptr) throw std::runtime_error("the clipboard's window cannot be made");
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32ClipboardOwner::~Win32ClipboardOwner() {
  HandOverAll();
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
  if (text_ != nullptr) GlobalFree(text_);
}

bool Win32ClipboardOwner::Open() {
  const ULONGLONG deadline = GetTickCount64() + kClipboardPatience;
  while (!OpenClipboard(hwnd_)) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(20);
  }
  return true;
}

bool Win32ClipboardOwner::Announce(HGLOBAL text) {
  // A null handle succeeds and fails alike with a null result: the format list tells.
  SetClipboardData(CF_TEXT, nullptr);
  if (!IsClipboardFormatAvailable(CF_TEXT)) return false;
  if (text_ != nullptr) GlobalFree(text_);
  text_ = text;
  return true;
}

// Asked for while the reader holds the clipboard open: the text goes in without opening it.
void Win32ClipboardOwner::HandOver() {
  if (text_ != nullptr && SetClipboardData(CF_TEXT, text_) != nullptr) text_ = nullptr;
}

// Unless another program has put its own data there meanwhile.
void Win32ClipboardOwner::HandOverAll() {
  if (text_ == nullptr || !Open()) return;
  if (GetClipboardOwner() == hwnd_) HandOver();
  CloseClipboard();
}

LRESULT CALLBACK Win32ClipboardOwner::OwnerProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  auto* owner = reinterpret_cast<Win32ClipboardOwner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (owner == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_RENDERFORMAT:
      if (wParam == CF_TEXT) owner->HandOver();
      return 0;
    case WM_RENDERALLFORMATS:
      owner->HandOverAll();
      return 0;
    case WM_DESTROYCLIPBOARD:
      // Emptied by a later copy or by another program: the text is nobody's any more.
      if (owner->text_ != nullptr) GlobalFree(owner->text_);
      owner->text_ = nullptr;
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
