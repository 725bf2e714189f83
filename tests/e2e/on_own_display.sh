#!/usr/bin/env bash
# Runs a command on an X server of its own (the Qt window's tests on X, Windows programs under
# Wine), and skips (77) when no X server can be started here. With --wine-prefix, Wine's
# programs in that prefix are ended before the X server is, so that the next run's desktop
# does not start on a display that is gone.
#   on_own_display.sh [--wine-prefix DIR] COMMAND [ARG]...
set -euo pipefail
prefix=
if [ "${1:-}" = --wine-prefix ]; then
  prefix=$(realpath -m "$2")
  shift 2
fi
command -v Xvfb >/dev/null || { echo "SKIPPED: no Xvfb" >&2; exit 77; }
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
finish() {
  [ -n "$prefix" ] && [ -d "$prefix" ] && { WINEPREFIX=$prefix timeout 20 wineserver -k 2>/dev/null || true; }
  kill $xvfb 2>/dev/null || true
  rm -f "$display_file"
}
trap finish EXIT
# A minute: Xvfb starts slowly on a busy machine.
for _ in $(seq 600); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "SKIPPED: Xvfb did not start" >&2; exit 77; }
export DISPLAY=":$(cat "$display_file")"
"$@"
