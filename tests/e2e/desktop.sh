# What the window's end-to-end tests share, sourced by window_e2e.sh (the Qt window) and
# win32_window_e2e.sh (tallymint.exe under Wine): an X server of their own with a small window
# manager, finding windows by their titles, and the places of the window's design to click.
# The sourcing script sets out (the output folder) and main (the window's id).

# Waits until the command succeeds, for as long as a busy two-core machine may need; false
# when it never does.
until_true() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# Starts Xvfb and openbox; sets DISPLAY, and xvfb and wm for the cleanup. False when Xvfb does
# not start.
start_desktop() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb=$!
  until_true test -s "$display_file" || {
    rm -f "$display_file"
    return 1
  }
  export DISPLAY=":$(cat "$display_file")"
  rm -f "$display_file"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  local wm_log
  wm_log=$(mktemp)
  openbox >"$wm_log" 2>&1 &
  wm=$!
  # The window manager has taken the screen once it names itself on the root window.
  until_true wm_runs || {
    kill -0 "$wm" 2>/dev/null || echo "openbox has exited" >&2
    cat "$wm_log" >&2
    fail "openbox did not start"
  }
  rm -f "$wm_log"
}
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Ends the test with a screenshot of how the desktop looked.
fail() {
  echo "FAILED: $*" >&2
  shot failure
  exit 1
}

shot() { import -display "${DISPLAY:-}" -window root "$out/e2e-$1.png" 2>/dev/null || true; }

# The last visible window whose title matches, by the UTF-8 title (_NET_WM_NAME) read in a UTF-8
# locale. xdotool's own search matches WM_NAME, which programs write in their locale: with none
# set (a minimal system) a Japanese title there never matches.
titled() {
  local id found=
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    LC_ALL=C.UTF-8 xdotool getwindowname "$id" 2>/dev/null | grep -qE "$1" && found=$id
  done
  [ -n "$found" ] && echo "$found"
}
# Waits for a window whose title matches, and prints its id.
window() { until_true titled "$1" || fail "no window named $1"; }
# Waits for a window whose title matches to have the keyboard focus too, so that the keys typed
# next reach it, and prints its id.
focused_window() {
  local found
  until_true has_focus "$1" || fail "no window named $1 took the focus"
  echo "$found"
}
has_focus() { found=$(titled "$1") && [ "$(xdotool getactivewindow 2>/dev/null)" = "$found" ]; }
untitled() { ! titled "$1" >/dev/null; }
gone() { until_true untitled "$1" || fail "window $1 did not close"; }
# Clicks at a point of the main window, in its own coordinates.
click() {
  xdotool mousemove --window "$main" "$1" "$2" click 1
  sleep 0.4
}
keys() {
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}
client_height() { xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'; }
client_width() { xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }

# Places in the window's design: the start and count edits, and the buttons of the bottom bar
# and the slot panel (the bottom bar follows the lower edge, the exit button the right one).
count_edit() { click 92 82; }
start_edit() { click 92 58; }
copy_button() { click 40 $(($(client_height) - 21)); }
expand_button() { click 108 $(($(client_height) - 21)); }
exit_button() { click $(($(client_width) - 40)) $(($(client_height) - 27)); }
slot_button() { click "$1" 289; }  # 120 store, 168 retrieve, 272 save, 344 load

# What "setting.dat" holds after a first start, as od shows it.
first_setting_file() {
  printf 'StayOnTop: 0\r\nAckMsg: 1\r\nDataHorz: 0\r\nReturnCount: 0\r\nVertHorzInverse: 0\r\nRadix: 1\r\nStart_No: 0\r\nCount: 10\r\nIncrement: 1\r\nPrefix: 1\r\nPrefix_Str: D\r\nSuffix: 0\r\nSuffix_Str: NULL\r\nPadding: 0\r\nDigits: 3\r\nSubAdd_Enable: 0\r\nSubAdd_Padding: 0\r\nSubAdd_Delimiter: .\r\nSubAdd_Count: 16\r\nSubAdd_Delimter_Tab: 0\r\nSubAdd_Only_Top: 0\r\nSubAdd_Radix: 1\r\n' | od -An -c
}
