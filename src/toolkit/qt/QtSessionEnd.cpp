#include "toolkit/qt/QtSessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <iterator>

#include "toolkit/EventDispatch.h"
#include "toolkit/qt/QtForm.h"
#include "toolkit/qt/QtServices.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Far more than a save takes; what a session manager waits for a program is longer still.
constexpr int kSaveWaitMs = 3000;

// The signal handler's end of the pipe: writing a byte is all that is safe there.
int signalPipe[2] = {-1, -1};
// What each signal did before, given back at the end.
struct sigaction previousActions[std::size(kSignals)];
QtSessionEnd* current = nullptr;
QtMessageHandler previousHandler = nullptr;

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a request to end.
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = saved;
}

// What Qt's X11 and Wayland platforms say, just before they end the process, when the
// connection to the display has broken.
bool SaysTheDisplayIsLost(const QString& message) {
  return message.startsWith("The X11 connection broke") ||
         message.startsWith("The Wayland connection broke") ||
         message.startsWith("The Wayland connection experienced a fatal error");
}

}  // namespace

QtSessionEnd::QtSessionEnd(QtForm& form) : form_(form) {
  current = this;
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] {
      char bytes[16];
      while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
      }
      // A second signal while a box of the first close is open answers that box too.
      form_.EndSession();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      sigaction(kSignals[i], nullptr, &previousActions[i]);
      // A signal ignored by whoever started the window stays ignored: nohup, or a shell's
      // background job, which a Ctrl+C in that terminal is not meant to end.
      if (previousActions[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
  }
  // A checkpoint or the logout: the panel is saved, also in the middle of a run, and the window
  // stays until the session manager lets the program end (then the entry point's last close
  // saves it once more).
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
    Dispatch([this] {
      if (form_.OnEndSession) form_.OnEndSession();
    });
  });
  previousHandler = qInstallMessageHandler(OnQtMessage);
}

QtSessionEnd::~QtSessionEnd() {
  qInstallMessageHandler(previousHandler);
  if (notifier_ != nullptr) {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      sigaction(kSignals[i], &previousActions[i], nullptr);
    }
  }
  delete notifier_;
  notifier_ = nullptr;
  for (int& fd : signalPipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  current = nullptr;
}

void QtSessionEnd::OnQtMessage(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
  // Qt hands back its own default handler when none was set before.
  previousHandler(type, context, message);
  if (current == nullptr || !SaysTheDisplayIsLost(message)) return;
  // Only the window's own thread may read its controls. Qt's Wayland platform says it from a
  // thread of its own, and ends the process as soon as this returns: that thread waits for the
  // window's thread to save, for a while, in case that thread is stuck.
  if (QThread::currentThread() == qApp->thread()) {
    current->SaveBeforeTheEnd();
  } else {
    QSemaphore done;
    QMetaObject::invokeMethod(
        current,
        [&done] {
          if (current != nullptr) current->SaveBeforeTheEnd();
          done.release();
        },
        Qt::QueuedConnection);
    done.tryAcquire(1, kSaveWaitMs);
  }
}

void QtSessionEnd::SaveBeforeTheEnd() {
  if (saved_) return;
  saved_ = true;
  QtServices::WithoutDisplay();
  Dispatch([this] {
    if (form_.OnEndSession) form_.OnEndSession();
  });
}
