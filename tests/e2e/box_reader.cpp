// box_reader.exe: the text of a message box of another program, as a screen reader would read
// it, for the window's end-to-end test: the first dialog window titled TITLE, its static texts
// in UTF-8, one a line (the icon's has none). Exit status 1 when there is no such box.
//
//   box_reader TITLE

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK PrintStatic(HWND child, LPARAM) {
  wchar_t kind[16] = {};
  GetClassNameW(child, kind, 16);
  if (lstrcmpiW(kind, L"Static") != 0) return TRUE;
  // Asked of the control itself: another process's window gives its text only so.
  wchar_t text[4096] = {};
  SendMessageW(child, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
  if (text[0] == L'\0') return TRUE;
  char utf8[16384] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::printf("%s\n", utf8);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const HWND box = FindWindowW(L"#32770", argv[1]);
  if (box == nullptr) return 1;
  EnumChildWindows(box, &PrintStatic, 0);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
