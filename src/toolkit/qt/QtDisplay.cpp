/*
 * Finds out which display can be reached by connecting to it, and steers Qt through
 * QT_QPA_PLATFORM. ChooseDisplay tries X first and Wayland second, and returns a reason when
 * neither will do. It has to run before the application object is made, since Qt reads the
 * variable then.
 */
#include "toolkit/qt/QtDisplay.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>

namespace {

// An unset variable reads as an empty one, so callers need no null check.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Whether the compositor that WAYLAND_DISPLAY names (a socket in XDG_RUNTIME_DIR, or a path)
// takes a connection.
bool WaylandDisplayAnswers() {
  if (!Environment("WAYLAND_SOCKET").empty()) return true;  // handed over already connected
  std::string path = Environment("WAYLAND_DISPLAY");
  if (path.empty()) return false;
  if (path.front() != '/') {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    path = runtime + "/" + path;
  }
  sockaddr_un address{};
  // The path must be shorter than the field, so that the zeroed address still ends it with a null
  // byte.
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A socket file can outlive its compositor, so its existence proves nothing; only a connection
  // shows that someone listens.
  const bool answers =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

// Whether Qt has the platform plugin of that name, which it would abort without.
bool PlatformInstalled(const char* plugin) {
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/lib" +
                           plugin + ".so");
}

}  // namespace

std::string ChooseDisplay() {
#ifdef __APPLE__
  return "";  // the window server is always there
#endif
  if (!Environment("QT_QPA_PLATFORM").empty()) return "";
  const std::string wayland = Environment("WAYLAND_DISPLAY");
  const bool waylandAnswers = WaylandDisplayAnswers();
  const std::string x = Environment("DISPLAY");
  if (!x.empty() && XDisplayAnswers()) {
    // X is forced only where Qt could also pick Wayland. Without the qxcb plugin the choice stays
    // with Qt, as naming a missing plugin would end the program.
    if (waylandAnswers && PlatformInstalled("qxcb")) qputenv("QT_QPA_PLATFORM", "xcb");
    return "";
  }
  if (waylandAnswers) {
    // Either plugin is enough to open a window on Wayland.
    if (!PlatformInstalled("qwayland-generic") && !PlatformInstalled("qwayland-egl")) {
      return "the Wayland display '" + wayland +
             "' needs Qt's Wayland platform (Debian's package qt6-wayland), and " +
             (x.empty() ? std::string("no X display (XWayland) is set")
                        : "the X display '" + x + "' does not answer");
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    return "";
  }
  // Neither display answers from here on. A named Wayland display is reported first, even when
  // DISPLAY is set too.
  if (!wayland.empty()) return "the Wayland display '" + wayland + "' does not answer";
  if (x.empty()) return "DISPLAY is not set";
  return "the display '" + x + "' does not answer";
}
