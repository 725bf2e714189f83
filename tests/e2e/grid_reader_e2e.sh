#!/usr/bin/env bash
# The preview grid read by a screen reader's client over AT-SPI (grid_reader.py): on a session
# bus of its own, so the accessibility bus it starts is this test's alone, and on an X server of
# its own with a window manager. Skips (77) where the machine has no AT-SPI client library.
#
#   grid_reader_e2e.sh TALLYMINT_EXECUTABLE TALLYMINT_CLI OUTPUT_FOLDER
set -euo pipefail
here=$(dirname "$0")
if [ -z "${TALLYMINT_PRIVATE_BUS:-}" ]; then
  /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || {
    echo "no AT-SPI client (python3-gi with Atspi): skipped"
    exit 77
  }
  # A runtime folder of its own as well: the accessibility bus's socket is made there, one per
  # user, and a second run at the same time would take over this one's.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  TALLYMINT_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
  exit
fi
out=$3
mkdir -p "$out"
work=$(mktemp -d)
. "$here/desktop.sh"
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  # The accessibility bus the session bus started for us ends with it.
  rm -rf "$work"
}
trap cleanup EXIT
start_desktop || fail "Xvfb did not start"
# Qt speaks AT-SPI once a reader is said to be running; a desktop says so on its bus.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 "$here/grid_reader.py" "$1" "$2" "$work"
