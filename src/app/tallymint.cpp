// tallymint: the window.

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>

#include "MainWindow.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/qt/QtClipboardKeeper.h"
#include "toolkit/qt/QtDisplay.h"
#include "toolkit/qt/QtJapanese.h"

namespace {

const char kUsage[] =
    R"(Usage: tallymint [FILE]
Opens the window that makes lists of sequential numbers. FILE, a preset file (*.tlyp), is
loaded into the ten slots at start as the load button does.

  --help     show this help and exit
  --version  show the version and exit

The panel is remembered in "setting.dat": beside the program when it runs from a folder of its
own, in $XDG_CONFIG_HOME/Tallymint (~/.config/Tallymint) when it runs installed.
tallymint-cli makes the same lists without a window.
)";

// Qt's own options whose value is the next argument (each also with two dashes).
bool TakesValue(std::string_view option) {
  static constexpr std::string_view kWithValue[] = {
      "-display", "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",
      "-style",   "-stylesheet",  "-qwindowgeometry",    "-geometry",      "-qwindowicon",
      "-session", "-qwindowtitle"};
  if (option.starts_with("--")) option.remove_prefix(1);
  return std::find(std::begin(kWithValue), std::end(kWithValue), option) != std::end(kWithValue);
}

int Print(const char* text) {
  return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

int BadUsage(const std::string& what) {
  std::fprintf(stderr, "tallymint: %s\nTry 'tallymint --help'.\n", what.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kKeepClipboardOption) == 0) {
    return RunClipboardKeeper(argc, argv);
  }
  // --help and --version before Qt, which would want a display for them; after "--" they name
  // a file. Qt takes its own options wherever they stand, so they are passed over all along.
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") {
      options = false;
    } else if (options && argument == "--help") {
      return Print(kUsage);
    } else if (options && argument == "--version") {
      return Print("tallymint Ver." TALLYMINT_VERSION "\n");
    } else if (TakesValue(argument) && i + 1 < argc) {
      // Qt's -display names the X server as DISPLAY does; as DISPLAY it also reaches the
      // process that keeps the clipboard after the window.
      if (argument == "-display" || argument == "--display") qputenv("DISPLAY", argv[i + 1]);
      ++i;
    }
  }
  if (const std::string why = WhyNoDisplay(); !why.empty()) {
    std::fprintf(stderr,
                 "tallymint: no display to open the window on (%s); "
                 "tallymint-cli makes the lists without one\n",
                 why.c_str());
    return 1;
  }
  QApplication app(argc, argv);
  // What is left once Qt has taken its own options (-display and the like).
  QStringList arguments = QApplication::arguments().mid(1);
  if (!arguments.isEmpty() && arguments.first() == "--") arguments.removeFirst();
  if (!arguments.isEmpty() && arguments.first().startsWith('-') && arguments.first() != "-") {
    return BadUsage("unknown option '" + arguments.first().toStdString() + "'");
  }
  if (arguments.size() > 1) return BadUsage("one preset file at most");
  // The application's title, which its message boxes carry, and its icon and desktop entry.
  QApplication::setApplicationName("Tallymint");
  QApplication::setDesktopFileName("tallymint");
  QApplication::setWindowIcon(QIcon::fromTheme("tallymint", QIcon(":/tallymint.png")));
  InstallQtJapanese();
  try {
    MainWindow window;
    window.Create();
    // Settings that could be neither read nor written end the program before it is shown.
    if (!window.Form1().IsTerminated()) {
      window.Show();
      if (!arguments.isEmpty()) {
        // Once the window is up, so that its messages stand over it.
        const std::string path = arguments.first().toStdString();
        QTimer::singleShot(0, &window.Form(), [&window, path] {
          Dispatch([&] { window.Form1().LoadPresetFile(path); });
        });
      }
      app.exec();
    }
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Tallymint", QString::fromUtf8(e.what()));
  }
  KeepClipboardAfterExit(QCoreApplication::applicationFilePath().toStdString());
  return 0;
}
