// The window's copy at the panel's limits (99,999 items x 999 sub-addresses with the tab split),
// on a real display: how long the click takes against the generation alone into /dev/null, the
// longest stretch from the click to the confirmation in which the window did not get its turn,
// and the process's peak memory against the text's size. Run it under Xvfb:
//   xvfb-run -a build/bench/window_copy
// With --serve it then keeps the clipboard for a minute, for another program to paste.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>

#include "MainWindow.h"
#include "QuietHost.h"
#include "generator/Generator.h"
#include "toolkit/qt/QtServices.h"

namespace {

// The window's own services, with the confirmation and the error box counted, not shown, and
// the longest time between two of the window's turns noted.
class CountingServices : public QtServices {
 public:
  using QtServices::QtServices;
  void ShowMessage(const std::string&) override {
    ++messages;
    Turn();
  }
  void ProcessMessages() override {
    ++pumps;
    Turn();
    QtServices::ProcessMessages();
    last = clock.nsecsElapsed();
  }
  void Start() {
    clock.start();
    last = 0;
    longest = 0;
  }
  int messages = 0;
  long pumps = 0;
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;

 private:
  void Turn() { longest = std::max(longest, clock.nsecsElapsed() - last); }
};

// What tallymint-cli does with the list: straight to a file, here /dev/null.
class NullFileSink : public TextSink {
 public:
  NullFileSink() : file_(std::fopen("/dev/null", "wb")) {}
  ~NullFileSink() override { std::fclose(file_); }
  void Write(const char* data, size_t size) override { std::fwrite(data, 1, size, file_); }

 private:
  FILE* file_;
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

  services.Start();
  window.Form1().Btn_CopyClick();
  const double seconds = static_cast<double>(services.clock.nsecsElapsed()) / 1e9;
  const QByteArray text = QApplication::clipboard()->mimeData()->data("text/plain");
  std::printf("copy: %.3f s\n", seconds);
  std::printf("longest wait: %lld ms\n", static_cast<long long>(services.longest / 1000000));
  std::printf("%lld bytes (%.2f GB/s), %ld turns of the window\n",
              static_cast<long long>(text.size()), text.size() / seconds / 1e9, services.pumps);

  const PanelValues& panel = window.Form1().State().Panel;
  QuietHost host(panel);
  NullFileSink null;
  QElapsedTimer generation;
  generation.start();
  Generate(window.Form1().State().Current, true, host, &null);
  const double alone = static_cast<double>(generation.nsecsElapsed()) / 1e9;
  std::printf("generation: %.3f s (the copy takes %.2f times as long)\n", alone, seconds / alone);
  std::printf("peak memory %.0f MB before, %.0f MB after: %.2f times the text\n", before,
              PeakMegabytes(), PeakMegabytes() * 1024 * 1024 / static_cast<double>(text.size()));
  if (argc > 1 && std::string(argv[1]) == "--serve") {
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("peak memory after serving: %.0f MB\n", PeakMegabytes());
  }
  return 0;
}
