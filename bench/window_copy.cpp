// The window's copy at the panel's limits (99,999 items x 999 sub-addresses with the tab split),
// on a real display: how long the click takes, how often the window got its turn, and the
// process's peak memory against the text's size. Run it under Xvfb:
//   xvfb-run -a build/bench/window_copy
// With --serve it then keeps the clipboard for a minute, for another program to paste.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <cstdio>
#include <string>

#include "MainWindow.h"
#include "platform/qt/QtServices.h"

namespace {

// The window's own services, with the confirmation and the error box counted, not shown.
class CountingServices : public QtServices {
 public:
  using QtServices::QtServices;
  void ShowMessage(const std::string&) override { ++messages; }
  void ProcessMessages() override {
    ++pumps;
    QtServices::ProcessMessages();
  }
  int messages = 0;
  long pumps = 0;
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CountingServices services(nullptr);
  MainWindow window(&services);
  window.Create();
  window.Show();
  auto set = [&](const char* name, const char* text) {
    window.Form().findChild<QLineEdit*>(name)->setText(text);
  };
  set("Edt_DataCount", "99999");
  set("Edt_SubAddress_MaxCount", "999");
  window.Form().CheckBox("Chk_SubAddress_Enable").SetChecked(true);
  window.Form().CheckBox("Chk_SubAddress_Delimiter_Tab").SetChecked(true);
  const double before = PeakMegabytes();

  QElapsedTimer timer;
  timer.start();
  window.Form1().Btn_CopyClick();
  const double seconds = timer.elapsed() / 1000.0;
  const QByteArray text = QApplication::clipboard()->mimeData()->data("text/plain");
  std::printf("copy: %.2f s for %lld bytes (%.2f GB/s), %ld turns of the window\n", seconds,
              static_cast<long long>(text.size()), text.size() / seconds / 1e9, services.pumps);
  std::printf("peak memory %.0f MB before, %.0f MB after: %.2f times the text\n", before,
              PeakMegabytes(), PeakMegabytes() * 1024 * 1024 / static_cast<double>(text.size()));
  if (argc > 1 && std::string(argv[1]) == "--serve") {
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("peak memory after serving: %.0f MB\n", PeakMegabytes());
  }
  return 0;
}
