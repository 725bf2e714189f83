// tallymint.exe: the window as a native Win32 program.

#include <exception>

#include "platform/EventDispatch.h"
#include "platform/win32/Win32Form.h"
#include "platform/win32/Win32MessageLoop.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Win32Text.h"
#include "ui/TForm1.h"

namespace {

constexpr char kTitle[] = "Tallymint";

int RunWindow() {
  Win32Form form;
  Win32Services services(form.Handle(), kTitle);
  SetErrorBox([&services](const std::string& message) { services.ShowError(message); });
  TForm1 form1(BindTForm1Controls(form), services);
  form.OnCloseQuery = [&form1] { return form1.FormCloseQuery(); };
  Dispatch([&form1] { form1.FormCreate(); });
  int result = 0;
  // Settings that could be neither read nor written end the program before it is shown.
  if (!form1.IsTerminated()) {
    form.Show();
    result = RunMessageLoop(form.Handle());
  }
  form.OnCloseQuery = nullptr;
  SetErrorBox(nullptr);
  return result;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    RunWindow();
  } catch (const std::exception& e) {
    MessageBoxW(nullptr, WideFromUtf8(e.what()).c_str(), WideFromUtf8(kTitle).c_str(),
                MB_OK | MB_ICONERROR);
  }
  return 0;
}
