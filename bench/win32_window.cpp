// The Win32 window at the panel's limits (99,999 items x 999 sub-addresses with the tab split):
// the preview's refresh, one frame of a full-screen grid, and the copy with its longest wait
// between two of the window's turns and the peak memory against the text's size. Run it under
// Wine on a display:
//   tests/e2e/on_own_display.sh --wine-prefix build-windows/wineprefix-window
//     scripts/wine-run build-windows/wineprefix-window "$PWD/build-windows/bench/win32_window.exe"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "QuietHost.h"
#include "generator/Generator.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/win32/Win32Control.h"
#include "toolkit/win32/Win32Form.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32StringGrid.h"
#include "ui/MainFormDesign.h"
#include "ui/TForm1.h"

// After the Windows headers, which it needs.
#include <psapi.h>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The window's own services, with the confirmation counted, not shown, and the longest time
// between two of the window's turns noted.
class CountingServices : public Win32Services {
 public:
  using Win32Services::Win32Services;
  void ShowMessage(const std::string&) override { Turn(); }
  void ProcessMessages() override {
    ++pumps;
    Turn();
    Win32Services::ProcessMessages();
    last = Clock::now();
  }
  // The list is announced here and handed over when a program first reads it (under Wine a
  // copy of the whole text into Wine's server). Timed on its own, as is that first read.
  void SetClipboard(std::unique_ptr<ClipboardText> text) override {
    const Clock::time_point start = Clock::now();
    Win32Services::SetClipboard(std::move(text));
    handOver = Clock::now() - start;
    last = Clock::now();
  }
  void Start() {
    last = Clock::now();
    longest = {};
  }
  Clock::duration handOver{};
  long pumps = 0;
  Clock::time_point last;
  Clock::duration longest{};

 private:
  void Turn() { longest = std::max(longest, Clock::now() - last); }
};

double PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PeakPagefileUsage) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
  Win32Form form(MainFormDesign());
  CountingServices services(form.Handle(), "Tallymint");
  TForm1 form1(BindTForm1Controls(form), services);
  form1.FormCreate();
  form.Show();
  form.Edit("Edt_DataCount").SetText("99999");
  form.Edit("Edt_SubAddress_MaxCount").SetText("999");
  form.CheckBox("Chk_SubAddress_Enable").SetChecked(true);
  form.CheckBox("Chk_SubAddress_Delimiter_Tab").SetChecked(true);
  services.ProcessMessages();

  // The preview: the panel read, the grid's first 10,000 entries made, the grid drawn.
  HWND grid = dynamic_cast<Win32Control&>(form.Grid("Stg_Data")).Handle();
  constexpr int kRefreshes = 20;
  Clock::duration refresh{};
  Clock::duration drawing{};
  for (int i = 0; i < kRefreshes; ++i) {
    const Clock::time_point start = Clock::now();
    form1.Btn_PreviewClick();
    const Clock::time_point made = Clock::now();
    RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    refresh += Clock::now() - start;
    drawing += Clock::now() - made;
  }
  std::printf("preview refresh at the limits: %.2f ms, of which drawing the grid %.2f ms\n",
              Milliseconds(refresh) / kRefreshes, Milliseconds(drawing) / kRefreshes);
  // One frame of the grid as large as a full-HD screen, scrolled somewhere else each time.
  SetParent(grid, nullptr);
  SetWindowLongPtrW(grid, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
  SetWindowPos(grid, HWND_TOP, 0, 0, 1920, 1080, SWP_FRAMECHANGED);
  auto& cells = static_cast<Win32StringGrid&>(form.Grid("Stg_Data"));
  HDC screen = GetDC(grid);
  HDC buffer = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 1920, 1080);
  SelectObject(buffer, bitmap);
  constexpr int kFrames = 50;
  Clock::duration frames{};
  for (int i = 0; i < kFrames; ++i) {
    cells.ScrollTo(1 + i % 3, 1 + i * 1997);
    const Clock::time_point start = Clock::now();
    cells.PaintInto(buffer);
    BitBlt(screen, 0, 0, 1920, 1080, buffer, 0, 0, SRCCOPY);
    GdiFlush();
    frames += Clock::now() - start;
  }
  std::printf("full-screen grid frame (1920x1080): %.2f ms\n", Milliseconds(frames) / kFrames);
  // The same with a column block for every 25 items: the frame full of cells.
  form.Edit("Edt_ReturnCount").SetText("25");
  form1.Btn_PreviewClick();
  frames = {};
  for (int i = 0; i < kFrames; ++i) {
    cells.ScrollTo(1 + i * 7, 1 + i % 5);
    const Clock::time_point start = Clock::now();
    cells.PaintInto(buffer);
    BitBlt(screen, 0, 0, 1920, 1080, buffer, 0, 0, SRCCOPY);
    GdiFlush();
    frames += Clock::now() - start;
  }
  std::printf("full-screen grid frame, every cell filled: %.2f ms\n",
              Milliseconds(frames) / kFrames);
  form.Edit("Edt_ReturnCount").SetText("0");
  DeleteDC(buffer);
  DeleteObject(bitmap);
  ReleaseDC(grid, screen);

  // The copy: the whole list onto the clipboard.
  const double before = PeakMegabytes();
  services.Start();
  const Clock::time_point start = Clock::now();
  form1.Btn_CopyClick();
  const double seconds = Milliseconds(Clock::now() - start) / 1000.0;
  const double peak = PeakMegabytes();
  // What tallymint-cli writes for the same setting, to hold the clipboard's bytes against.
  std::string list;
  StringSink sink(list);
  QuietHost host(form1.State().Panel);
  Generate(form1.State().Current, true, host, &sink);
  size_t size = 0;
  bool same = false;
  Clock::duration firstRead{};
  if (OpenClipboard(nullptr)) {
    const Clock::time_point reading = Clock::now();
    HANDLE text = GetClipboardData(CF_TEXT);
    firstRead = Clock::now() - reading;
    if (text != nullptr) {
      size = std::strlen(static_cast<const char*>(GlobalLock(text)));
      same = size == list.size() && std::memcmp(GlobalLock(text), list.data(), size) == 0;
      GlobalUnlock(text);
      GlobalUnlock(text);
    }
    CloseClipboard();
  }
  std::printf("the clipboard holds %s bytes as the generator writes for tallymint-cli\n",
              same ? "the same" : "OTHER");
  std::printf("copy: %.3f s, %zu bytes, %ld turns of the window, longest wait %.0f ms\n", seconds,
              size, services.pumps, Milliseconds(services.longest));
  std::printf("of which handing the text to the clipboard: %.3f s\n",
              Milliseconds(services.handOver) / 1000.0);
  std::printf("the first read of the clipboard, in this program: %.3f s\n",
              Milliseconds(firstRead) / 1000.0);
  std::printf("peak memory %.0f MB before, %.0f MB after: %.2f times the text\n", before, peak,
              peak * 1024 * 1024 / static_cast<double>(size));
  form.OnCloseQuery = nullptr;
  return 0;
}
