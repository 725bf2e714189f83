// accessible_reader.exe: the preview grid of a running tallymint.exe as a screen reader on
// Windows reads it, through the grid window's IAccessible, for the window's end-to-end test.
// Texts are written in UTF-8, one line a cell: its number, role, name and description, and its
// states.
//
//   accessible_reader table N   the grid itself, then its first N cells
//   accessible_reader focus     the cell that has the keyboard focus

#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  if (text == nullptr) return {};
  const int length = static_cast<int>(std::wcslen(text));
  std::string utf8(static_cast<size_t>(length) * 3, '\0');
  utf8.resize(static_cast<size_t>(WideCharToMultiByte(
      CP_UTF8, 0, text, length, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

HWND FindGrid() {
  HWND main = FindWindowW(nullptr, L"TallymintVer.0.07c");
  if (main == nullptr) return nullptr;
  HWND grid = nullptr;
  EnumChildWindows(
      main,
      [](HWND hwnd, LPARAM found) -> BOOL {
        wchar_t name[64];
        if (GetClassNameW(hwnd, name, 64) > 0 && std::wcscmp(name, L"TallymintGrid") == 0) {
          *reinterpret_cast<HWND*>(found) = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&grid));
  return grid;
}

std::string Role(long role) {
  switch (role) {
    case ROLE_SYSTEM_TABLE:
      return "table";
    case ROLE_SYSTEM_CELL:
      return "cell";
    case ROLE_SYSTEM_COLUMNHEADER:
      return "column-header";
    case ROLE_SYSTEM_ROWHEADER:
      return "row-header";
    default:
      return "role-" + std::to_string(role);
  }
}

std::string States(long state) {
  std::string words;
  const std::pair<long, const char*> names[] = {
      {STATE_SYSTEM_FOCUSED, "focused"},     {STATE_SYSTEM_SELECTED, "selected"},
      {STATE_SYSTEM_INVISIBLE, "invisible"}, {STATE_SYSTEM_READONLY, "read-only"},
      {STATE_SYSTEM_FOCUSABLE, "focusable"}, {STATE_SYSTEM_UNAVAILABLE, "unavailable"}};
  for (const auto& [bit, name] : names) {
    if (state & bit) words += std::string(words.empty() ? "" : ",") + name;
  }
  return words.empty() ? "-" : words;
}

// One line: the child's number, role, name, description and states.
void Describe(IAccessible* grid, long id) {
  VARIANT child;
  child.vt = VT_I4;
  child.lVal = id;
  BSTR name = nullptr, description = nullptr;
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  grid->get_accName(child, &name);
  grid->get_accDescription(child, &description);
  grid->get_accRole(child, &role);
  grid->get_accState(child, &state);
  std::printf("%ld %s [%s] [%s] %s\n", id, Role(role.vt == VT_I4 ? role.lVal : -1).c_str(),
              Utf8(name).c_str(), Utf8(description).c_str(),
              States(state.vt == VT_I4 ? state.lVal : 0).c_str());
  SysFreeString(name);
  SysFreeString(description);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  CoInitialize(nullptr);
  HWND hwnd = FindGrid();
  if (hwnd == nullptr) {
    std::fprintf(stderr, "no grid window\n");
    return 1;
  }
  IAccessible* grid = nullptr;
  const HRESULT found =
      AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&grid));
  if (FAILED(found) || grid == nullptr) {
    std::fprintf(stderr, "no IAccessible: 0x%08lx\n", static_cast<unsigned long>(found));
    return 1;
  }
  if (std::strcmp(argv[1], "table") == 0) {
    long count = 0;
    grid->get_accChildCount(&count);
    std::printf("children %ld\n", count);
    Describe(grid, CHILDID_SELF);
    const long shown = argc > 2 ? std::atol(argv[2]) : 0;
    for (long id = 1; id <= shown && id <= count; ++id) Describe(grid, id);
  } else if (std::strcmp(argv[1], "focus") == 0) {
    VARIANT focus;
    VariantInit(&focus);
    if (grid->get_accFocus(&focus) != S_OK || focus.vt != VT_I4) {
      std::printf("no focus\n");
    } else {
      Describe(grid, focus.lVal);
    }
  }
  grid->Release();
  CoUninitialize();
  return 0;
}
