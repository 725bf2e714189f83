// accessible_reader.exe: the preview grid of a running tallymint.exe as a screen reader on
// Windows reads it, through the grid window's IAccessible, for the window's end-to-end test.
// Texts are written in UTF-8, one line a cell: its number, role, name and description, and its
// states.
//
//   accessible_reader table N   the grid itself, then its first N cells
//   accessible_reader focus     the cell that has the keyboard focus
//   accessible_reader events NAME
//                               "listening" once it hears the grid's events, then each focus and
//                               selection event the grid raises, the cell's line after the
//                               event's name, until the focus reaches the cell named NAME

#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// One line: the child's number, role, name, description and (unless told) states.
void Describe(IAccessible* grid, long id, bool withStates = true) {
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
  std::printf("%ld %s [%s] [%s]", id, Role(role.vt == VT_I4 ? role.lVal : -1).c_str(),
              Utf8(name).c_str(), Utf8(description).c_str());
  if (withStates) std::printf(" %s", States(state.vt == VT_I4 ? state.lVal : 0).c_str());
  std::printf("\n");
  SysFreeString(name);
  SysFreeString(description);
}

// The events heard, in the order they came. Each is described after its callback: the calls
// into the grid's process let further events in while they wait.
struct Event {
  DWORD event;
  HWND hwnd;
  LONG child;
};
std::vector<Event> heard;

void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  wchar_t name[64];
  if (object == OBJID_CLIENT && GetClassNameW(hwnd, name, 64) > 0 &&
      std::wcscmp(name, L"TallymintGrid") == 0)
    heard.push_back({event, hwnd, child});
}

// Prints the event's line; true when it is the focus reaching the cell named awaited.
bool Report(Event event, const std::string& awaited) {
  IAccessible* grid = nullptr;
  VARIANT cell;
  VariantInit(&cell);
  if (AccessibleObjectFromEvent(event.hwnd, OBJID_CLIENT, event.child, &grid, &cell) != S_OK)
    return false;
  switch (event.event) {
    case EVENT_OBJECT_FOCUS:
      std::printf("focus ");
      break;
    case EVENT_OBJECT_SELECTION:
      std::printf("selection ");
      break;
    case EVENT_OBJECT_SELECTIONWITHIN:
      std::printf("selection-within ");
      break;
    default:
      std::printf("event-%04lx ", static_cast<unsigned long>(event.event));
  }
  // The states may have moved on by the time an event is read.
  Describe(grid, event.child, false);
  std::fflush(stdout);
  BSTR name = nullptr;
  bool arrived = false;
  if (event.event == EVENT_OBJECT_FOCUS && grid->get_accName(cell, &name) == S_OK)
    arrived = Utf8(name) == awaited;
  SysFreeString(name);
  grid->Release();
  return arrived;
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
  if (std::strcmp(argv[1], "events") == 0 && argc > 2) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTIONWITHIN, nullptr,
                                         Heard, process, 0, WINEVENT_OUTOFCONTEXT);
    std::printf("listening\n");
    std::fflush(stdout);
    bool arrived = false;
    size_t reported = 0;
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!arrived && GetTickCount64() < deadline) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      while (!arrived && reported < heard.size()) arrived = Report(heard[reported++], argv[2]);
    }
    UnhookWinEvent(hook);
    if (!arrived) return 1;
  } else if (std::strcmp(argv[1], "table") == 0) {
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
