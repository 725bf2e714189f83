#include "toolkit/qt/QtClipboardKeeper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/FileWrite.h"
#include "toolkit/qt/QtDisplay.h"

namespace {

constexpr char kListFormat[] = "text/plain";
// How long the window's process waits for the keeper to take the clipboard: a Qt start on a
// busy machine can take several seconds; a keeper that fails ends sooner, closing its pipe.
constexpr int kKeeperStartMs = 30000;
// Far beyond the panel's largest list (1.3 GB); anything larger on the keeper's input is not ours.
constexpr int64_t kLargestList = int64_t{8} << 30;

bool ClipboardManagerRuns() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  const char name[] = "CLIPBOARD_MANAGER";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                            nullptr),
      &std::free);
  if (!atom || atom->atom == XCB_NONE) return false;
  std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                    nullptr),
      &std::free);
  return owner && owner->owner != XCB_NONE;
}

bool ReadAll(int fd, char* data, size_t size) {
  while (size > 0) {
    ssize_t got = read(fd, data, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// Started twice removed and in a session of its own, so that it belongs to no terminal and
// leaves no zombie behind; between fork and exec only what is safe there runs. It may run for
// hours: it takes no descriptor of the window's along but its standard three.
bool StartKeeper(const std::string& program, int& input, int& ready) {
  const long openMax = sysconf(_SC_OPEN_MAX);
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  const pid_t child = fork();
  if (child == 0) {
    if (fork() == 0) {
      setsid();
      const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      if (null >= 0) dup2(null, STDERR_FILENO);
      if (close_range(3, ~0U, 0) != 0) {
        // A kernel older than close_range.
        for (long fd = 3; fd < openMax; ++fd) close(static_cast<int>(fd));
      }
      execl(program.c_str(), program.c_str(), kKeepClipboardOption, static_cast<char*>(nullptr));
    }
    _exit(0);
  }
  close(in[0]);
  close(out[1]);
  if (child < 0) {
    close(in[1]);
    close(out[0]);
    return false;
  }
  waitpid(child, nullptr, 0);
  input = in[1];
  ready = out[0];
  return true;
}

}  // namespace

bool KeepClipboardAfterExit(const std::string& program) {
  if (QGuiApplication::platformName().startsWith("wayland")) return ServeClipboardUntilReplaced();
  if (QGuiApplication::platformName() != "xcb") return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard() || ClipboardManagerRuns()) return false;
  const QMimeData* mime = clipboard->mimeData();
  if (mime == nullptr || !mime->hasFormat(kListFormat)) return false;
  const QByteArray list = mime->data(kListFormat);
  int input = -1, ready = -1;
  if (!StartKeeper(program, input, ready)) return false;
  // A keeper that could not start must not end this program with SIGPIPE.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  const int64_t size = list.size();
  const bool sent =
      WriteAll(input, std::string_view(reinterpret_cast<const char*>(&size), sizeof size)) &&
      WriteAll(input, std::string_view(list.constData(), static_cast<size_t>(size)));
  close(input);
  sigaction(SIGPIPE, &previous, nullptr);
  // Ends once the keeper owns the clipboard, so that nothing else can find it empty between.
  bool serving = false;
  pollfd wait{ready, POLLIN, 0};
  char answer = 0;
  if (sent && poll(&wait, 1, kKeeperStartMs) == 1 && read(ready, &answer, 1) == 1) {
    serving = answer == '1';
  }
  close(ready);
  return serving;
}

int RunClipboardKeeper(int argc, char** argv) {
  // The size first, so that the list is held once at its size, then the list.
  int64_t size = 0;
  if (!ReadAll(STDIN_FILENO, reinterpret_cast<char*>(&size), sizeof size) || size <= 0 ||
      size > kLargestList) {
    return 1;
  }
  QByteArray list(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (!ReadAll(STDIN_FILENO, list.data(), static_cast<size_t>(size))) return 1;
  // Qt would abort, with a core dump, on a display that does not answer.
  if (!XDisplayAnswers()) return 1;
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* mime = new QMimeData;
  mime->setData(kListFormat, list);
  list.clear();
  clipboard->setMimeData(mime);
  if (!clipboard->ownsClipboard()) return 1;
  // A window that stopped waiting has closed the pipe: the keeper serves the list all the same.
  signal(SIGPIPE, SIG_IGN);
  // Another program has taken the clipboard: the list is no one's any more.
  QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QCoreApplication::quit();
  });
  WriteAll(STDOUT_FILENO, "1\n");
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  return app.exec();
}
