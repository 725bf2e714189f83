// wayland_pointer: a pointer of a wlroots compositor that the Wayland end-to-end test moves and
// clicks with, as a person's mouse would. One device for the whole test, so that the seat keeps
// its pointer between clicks: a pointer that comes and goes makes the toolkits bind a new one
// each time, and a press that comes before they have it is lost.
//
//   wayland_pointer WIDTH HEIGHT
//
// Reads "click X Y" or "move X Y" lines on standard input, X and Y in the output layout of
// WIDTH x HEIGHT, and answers each with "ok" once the compositor has taken it. Exit status 0 at
// the end of its input, 1 when the compositor offers no virtual pointer.

#include <linux/input-event-codes.h>
#include <time.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "virtual-pointer-client.h"

namespace {

zwlr_virtual_pointer_manager_v1* manager = nullptr;
wl_seat* seat = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && seat == nullptr) {
    seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemove};

uint32_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

void Pause(long milliseconds) {
  timespec pause{0, milliseconds * 1000 * 1000};
  nanosleep(&pause, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wayland_pointer WIDTH HEIGHT\n");
    return 2;
  }
  const auto width = static_cast<uint32_t>(std::atol(argv[1]));
  const auto height = static_cast<uint32_t>(std::atol(argv[2]));
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "wayland_pointer: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, nullptr);
  wl_display_roundtrip(display);
  if (manager == nullptr) {
    std::fprintf(stderr, "wayland_pointer: the compositor has no virtual pointer\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
  wl_display_roundtrip(display);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  char command[16];
  unsigned x = 0, y = 0;
  while (std::scanf("%15s %u %u", command, &x, &y) == 3) {
    zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
    zwlr_virtual_pointer_v1_frame(pointer);
    if (std::strcmp(command, "click") == 0) {
      // A moment between, as a hand's press and release have.
      wl_display_roundtrip(display);
      Pause(50);
      zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
      zwlr_virtual_pointer_v1_frame(pointer);
      wl_display_roundtrip(display);
      Pause(50);
      zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
      zwlr_virtual_pointer_v1_frame(pointer);
    }
    if (wl_display_roundtrip(display) < 0) return 1;
    std::printf("ok\n");
  }
  wl_display_disconnect(display);
  return 0;
}
