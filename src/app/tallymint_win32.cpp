// tallymint.exe: the window as a native Win32 program.

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/StandardStreams.h"
#include "toolkit/win32/Win32Form.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Text.h"
#include "ui/MainFormDesign.h"
#include "ui/WindowArguments.h"
#include "ui/WindowStart.h"

namespace {

constexpr char kTitle[] = "Tallymint";

// A program of the Windows subsystem has no console to print on: its answers come in a box.
void Say(const std::string& text, UINT icon) {
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(kTitle).c_str(), MB_OK | icon);
}

int RunWindow(const std::string& presetFile) {
  Win32Form form(MainFormDesign());
  Win32Services services(form.Handle(), kTitle);
  WindowStart start(form, services);
  return start.Run(form, presetFile);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A preset file opened with the program (from the Explorer, say) comes as the one argument.
  const WindowArguments asked = ReadWindowArguments(CommandLineArguments(__argc, __argv));
  switch (asked.ask) {
    case WindowArguments::Ask::Help:
      Say(WindowUsage(), MB_ICONINFORMATION);
      return 0;
    case WindowArguments::Ask::Version:
      Say(WindowVersion(), MB_ICONINFORMATION);
      return 0;
    case WindowArguments::Ask::Error:
      Say(asked.error + "\n\n" + WindowUsage(), MB_ICONERROR);
      return 2;
    case WindowArguments::Ask::Window:
      break;
  }
  int status = 0;
  try {
    status = RunWindow(asked.presetFile);
  } catch (const std::exception& e) {
    Say(e.what(), MB_ICONERROR);
  }
  return status;
}
