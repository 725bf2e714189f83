// tallymint: the window.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "MainWindow.h"
#include "platform/qt/QtJapanese.h"

namespace {

// Qt aborts when it cannot reach a display; say so plainly instead.
bool DisplayMissing() {
#if defined(__linux__) || defined(__unix__)
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return false;
  return std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
#else
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (DisplayMissing()) {
    std::fprintf(stderr,
                 "tallymint: no display to open the window on (DISPLAY is not set); "
                 "tallymint-cli makes the lists without one\n");
    return 1;
  }
  QApplication app(argc, argv);
  // The application's title, which its message boxes carry.
  QApplication::setApplicationName("Tallymint");
  InstallQtJapanese();
  try {
    MainWindow window;
    window.Create();
    // Settings that could be neither read nor written end the program before it is shown.
    if (!window.Form1().IsTerminated()) {
      window.Show();
      app.exec();
    }
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Tallymint", QString::fromUtf8(e.what()));
  }
  return 0;
}
