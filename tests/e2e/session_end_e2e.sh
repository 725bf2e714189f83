#!/usr/bin/env bash
# The session ends with the window open, on a real X server with a window manager: each way
# saves the panel as the exit button does. SIGTERM (a desktop's logout, kill) with a box open
# over the window; SIGHUP (the terminal closed); the session manager's save at logout, then its
# order to end (session_manager, an XSMP manager of one client); the X server going away.
#
#   session_end_e2e.sh TALLYMINT_EXECUTABLE SESSION_MANAGER_EXECUTABLE OUTPUT_FOLDER
set -euo pipefail
program=$1
manager=$2
out=$3
mkdir -p "$out"
work=$(mktemp -d)
. "$(dirname "$0")/desktop.sh"
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${sm:-}" ] && kill "$sm" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_desktop || fail "Xvfb did not start"
cp "$program" "$work/tallymint"
unset SESSION_MANAGER

# A background job of this script starts with SIGINT ignored; a terminal's foreground job
# does not.
start() {
  (cd "$work" && exec env --default-signal=INT ./tallymint >>"$out/session-end-tallymint.log" 2>&1) &
  app=$!
  main=$(window '^TallymintVer\.0\.07c$')
}
: >"$out/session-end-tallymint.log"
ended() { ! kill -0 "$app" 2>/dev/null; }
end_of() {
  until_true ended || fail "the program did not end at $1"
  wait "$app" || true
  app=
}
count_is() { grep -q "^Count: $1"$'\r'"\$" "$work/setting.dat"; }
# A new count typed into the panel, without Enter: only a save can have read it.
type_count() {
  count_edit
  keys End BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 50 "$1"
  sleep 0.3
}

# SIGTERM while the copy's confirmation is open: the box is answered, the close saves, and the
# copied list stays on the clipboard.
start
type_count 4
copy_button
focused_window '^Tallymint$' >/dev/null
shot sigterm-box
kill -TERM "$app"
end_of SIGTERM
count_is 4 || fail "SIGTERM did not save the panel"
[ "$(xclip -o -selection clipboard 2>/dev/null | od -An -c | tr -s ' ')" = \
  "$(printf 'D0\t\r\nD1\t\r\nD2\t\r\nD3\t\r\n' | od -An -c | tr -s ' ')" ] ||
  fail "the list copied before SIGTERM is not on the clipboard"

# SIGHUP: the same.
start
type_count 5
kill -HUP "$app"
end_of SIGHUP
count_is 5 || fail "SIGHUP did not save the panel"

# SIGINT (Ctrl+C in the terminal that started it): the same.
start
type_count 9
kill -INT "$app"
end_of SIGINT
count_is 9 || fail "SIGINT did not save the panel"

# Started with SIGHUP ignored (nohup): the terminal's end leaves the window open.
start_ignoring_hup() {
  (cd "$work" && trap '' HUP && exec ./tallymint >>"$out/session-end-tallymint.log" 2>&1) &
  app=$!
  main=$(window '^TallymintVer\.0\.07c$')
}
start_ignoring_hup
kill -HUP "$app"
sleep 1
ended && fail "SIGHUP ended a window started with it ignored"
kill -TERM "$app"
end_of SIGTERM

# The session manager: its save at logout writes the panel while the window stays; its order to
# end writes what was typed after.
coproc sm_io { exec "$manager"; }
sm=$sm_io_PID
read -r -t 30 address <&"${sm_io[0]}" || fail "the session manager did not start"
expect() {
  local line
  read -r -t 30 line <&"${sm_io[0]}" || fail "the session manager heard nothing, waiting for $1"
  [ "$line" = "$1" ] || fail "the session manager heard '$line', waiting for $1"
}
export "${address?}"
start
unset SESSION_MANAGER
expect registered
type_count 6
echo save >&"${sm_io[1]}"
expect saved
count_is 6 || fail "the session manager's save did not write the panel"
kill -0 "$app" 2>/dev/null || fail "the window ended at the session manager's save"
type_count 7
echo die >&"${sm_io[1]}"
expect closed
end_of "the session manager's order"
count_is 7 || fail "the end the session manager ordered did not save the panel"
wait "$sm" || true
sm=

# The X server goes away with the window open.
start
type_count 8
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=
end_of "the X server's end"
count_is 8 || fail "the lost display did not save the panel"
echo "1 passed, 0 failed"
