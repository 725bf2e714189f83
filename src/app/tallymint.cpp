// tallymint: the window.

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "MainWindow.h"
#include "toolkit/qt/QtClipboardKeeper.h"
#include "toolkit/qt/QtDisplay.h"
#include "toolkit/qt/QtJapanese.h"
#include "ui/WindowArguments.h"

namespace {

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
  // --help and --version before Qt, which would want a display for them. Qt takes its own
  // options wherever they stand, so they are passed over all along.
  switch (ReadWindowArguments({argv + 1, argv + argc}, TakesValue).ask) {
    case WindowArguments::Ask::Help:
      return Print(WindowUsage());
    case WindowArguments::Ask::Version:
      return Print(WindowVersion().c_str());
    default:
      break;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    // Qt's -display names the X server as DISPLAY does; as DISPLAY it also reaches the process
    // that keeps the clipboard after the window.
    const std::string_view argument = argv[i];
    if (argument == "-display" || argument == "--display") qputenv("DISPLAY", argv[i + 1]);
    if (TakesValue(argument)) ++i;
  }
  if (const std::string why = ChooseDisplay(); !why.empty()) {
    std::fprintf(stderr,
                 "tallymint: no display to open the window on (%s); "
                 "tallymint-cli makes the lists without one\n",
                 why.c_str());
    return 1;
  }
  QApplication app(argc, argv);
  // What is left once Qt has taken its own options (-display and the like).
  std::vector<std::string> left;
  for (const QString& argument : QApplication::arguments().mid(1)) {
    left.push_back(argument.toStdString());
  }
  const WindowArguments asked = ReadWindowArguments(left);
  if (asked.ask == WindowArguments::Ask::Error) return BadUsage(asked.error);
  // The application's title, which its message boxes carry, and its icon and desktop entry.
  QApplication::setApplicationName("Tallymint");
  QApplication::setDesktopFileName("org.tallymint.Tallymint");
  QApplication::setWindowIcon(QIcon::fromTheme("tallymint", QIcon(":/tallymint.png")));
  InstallQtJapanese();
  int status = 0;
  try {
    MainWindow window;
    status = window.Run(asked.presetFile);
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Tallymint", QString::fromUtf8(e.what()));
  }
  KeepClipboardAfterExit(QCoreApplication::applicationFilePath().toStdString());
  return status;
}
