// tallymint.exe: the window as a native Win32 program.

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/StandardStreams.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/win32/Win32Form.h"
#include "toolkit/win32/Win32MessageLoop.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Text.h"
#include "ui/TForm1.h"

namespace {

constexpr char kTitle[] = "Tallymint";
constexpr char kUsage[] =
    "Usage: tallymint [FILE]\n"
    "Opens the window that makes lists of sequential numbers. FILE, a preset file (*.tlyp), is "
    "loaded into the ten slots at start as the load button does.";

void Say(const std::string& text, UINT icon) {
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(kTitle).c_str(), MB_OK | icon);
}

int RunWindow(const std::string& presetFile) {
  Win32Form form;
  Win32Services services(form.Handle(), kTitle);
  SetErrorBox([&services](const std::string& message) { services.ShowError(message); });
  TForm1 form1(BindTForm1Controls(form), services);
  form.OnCloseQuery = [&form1] { return form1.FormCloseQuery(); };
  form.OnEndSession = [&form1] { form1.FormEndSession(); };
  Dispatch([&form1] { form1.FormCreate(); });
  int result = 0;
  // Settings that could be neither read nor written end the program before it is shown.
  if (!form1.IsTerminated()) {
    form.Show();
    // Once the window is up, so that its messages stand over it.
    if (!presetFile.empty()) Dispatch([&] { form1.LoadPresetFile(presetFile); });
    result = RunMessageLoop(form.Handle());
  }
  form.OnCloseQuery = nullptr;
  form.OnEndSession = nullptr;
  SetErrorBox(nullptr);
  return result;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A preset file opened with the program (from the Explorer, say) comes as the one argument.
  std::vector<std::string> arguments = CommandLineArguments(__argc, __argv);
  if (!arguments.empty() && arguments.front() == "--") arguments.erase(arguments.begin());
  if (arguments.size() == 1 && (arguments.front() == "--help" || arguments.front() == "/?")) {
    Say(kUsage, MB_ICONINFORMATION);
    return 0;
  }
  if (arguments.size() > 1 || (!arguments.empty() && arguments.front().starts_with('-'))) {
    Say(std::string(arguments.size() > 1 ? "one preset file at most"
                                         : "unknown option '" + arguments.front() + "'") +
            "\n\n" + kUsage,
        MB_ICONERROR);
    return 2;
  }
  try {
    RunWindow(arguments.empty() ? std::string() : arguments.front());
  } catch (const std::exception& e) {
    MessageBoxW(nullptr, WideFromUtf8(e.what()).c_str(), WideFromUtf8(kTitle).c_str(),
                MB_OK | MB_ICONERROR);
  }
  return 0;
}
