#!/usr/bin/env bash
# The real program on a real X server, driven as a person would: mouse clicks and keystrokes
# with xdotool, the clipboard read with xclip. It runs in a folder of its own with its own copy
# of the executable, so "setting.dat" starts missing. Screenshots of the main states are left
# in the output folder.
#
#   window_e2e.sh TALLYMINT_EXECUTABLE OUTPUT_FOLDER
set -euo pipefail
program=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
display_file=$(mktemp)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work" "$display_file"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  shot failure
  exit 1
}
shot() { import -display "${DISPLAY:-}" -window root "$out/e2e-$1.png" 2>/dev/null || true; }

# Waits until the command succeeds, for as long as a busy two-core machine may need; false
# when it never does.
until_true() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# A display of our own, and a small window manager to frame the windows.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
until_true test -s "$display_file" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$display_file")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox >/dev/null 2>&1 &
wm=$!
# The window manager has taken the screen once it names itself on the root window.
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true wm_runs || fail "openbox did not start"

cp "$program" "$work/tallymint"

# The last visible window whose title matches, by the UTF-8 title (_NET_WM_NAME) read in a UTF-8
# locale. xdotool's own search matches WM_NAME, which Qt writes in the program's locale: with
# none set (a minimal system) a Japanese title there never matches.
titled() {
  local id found=
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    LC_ALL=C.UTF-8 xdotool getwindowname "$id" 2>/dev/null | grep -qE "$1" && found=$id
  done
  [ -n "$found" ] && echo "$found"
}
# True once a window whose title matches has the keyboard focus; its id is in $found.
focused() {
  found=$(titled "$1") && [ "$(xdotool getactivewindow 2>/dev/null)" = "$found" ]
}
# Waits for a window whose title matches to take the keyboard focus, so that the keys typed
# next reach it, and prints its id.
window() {
  local found
  until_true focused "$1" || fail "no window named $1 took the focus"
  echo "$found"
}
untitled() { ! titled "$1" >/dev/null; }
gone() { until_true untitled "$1" || fail "window $1 did not close"; }
# Clicks at a point of the main window, in its own coordinates.
click() {
  xdotool mousemove --window "$main" "$1" "$2" click 1
  sleep 0.3
}
keys() {
  xdotool key --clearmodifiers "$@"
  sleep 0.2
}
client_height() { xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'; }
client_width() { xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
# The keeper of this run's copy of the program, by its whole command line: other tests and
# other runs on the machine may have keepers of their own at the same time.
keeper() { pgrep -x -f -- "$(printf '%s' "$work/tallymint" | sed 's/[][\\.*^$]/\\&/g') --keep-clipboard"; }
clipboard() { xclip -o -selection clipboard 2>/dev/null | od -An -c | tr -s ' '; }
expect_clipboard() {
  local want
  want=$(printf "$1" | od -An -c | tr -s ' ')
  [ "$(clipboard)" = "$want" ] || fail "clipboard holds '$(clipboard)', expected '$want'"
}
start() {
  (cd "$work" && ./tallymint "$@" >"$out/e2e-tallymint.log" 2>&1) &
  app=$!
  # Shown is enough: a message of a preset file named at start may take the focus from it.
  main=$(until_true titled '^TallymintVer\.0\.07c$') || fail "the main window did not appear"
}
# Places in the window's design: the count edit, and the buttons of the bottom bar and the slot
# panel (the bottom bar follows the lower edge, the exit button the right one).
count_edit() { click 92 82; }
start_edit() { click 92 58; }
copy_button() { click 40 $(($(client_height) - 21)); }
expand_button() { click 108 $(($(client_height) - 21)); }
exit_button() { click $(($(client_width) - 40)) $(($(client_height) - 27)); }
slot_button() { click "$1" 289; }  # 120 store, 272 save, 344 load

# First start: no message, and the file holds what the controls show.
start
shot first-start
# The project's icon and the desktop entry's name.
xprop -id "$main" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL)' || fail "the window has no icon"
xprop -id "$main" WM_CLASS | grep -q '"tallymint"' || fail "the window's class is not tallymint"
[ -f "$work/setting.dat" ] || fail "no setting.dat after the first start"
expected=$(printf 'StayOnTop: 0\r\nAckMsg: 1\r\nDataHorz: 0\r\nReturnCount: 0\r\nVertHorzInverse: 0\r\nRadix: 1\r\nStart_No: 0\r\nCount: 10\r\nIncrement: 1\r\nPrefix: 1\r\nPrefix_Str: D\r\nSuffix: 0\r\nSuffix_Str: NULL\r\nPadding: 0\r\nDigits: 3\r\nSubAdd_Enable: 0\r\nSubAdd_Padding: 0\r\nSubAdd_Delimiter: .\r\nSubAdd_Count: 16\r\nSubAdd_Delimter_Tab: 0\r\nSubAdd_Only_Top: 0\r\nSubAdd_Radix: 1\r\n' | od -An -c)
[ "$(od -An -c <"$work/setting.dat")" = "$expected" ] || fail "the first setting.dat differs"

# A count typed in, then the copy: the list on the clipboard and the confirmation.
count_edit
keys End BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 50 "3"
keys Return
shot count-typed
copy_button
box=$(window '^Tallymint$')
shot copy-confirmation
keys Return
gone '^Tallymint$'
expect_clipboard 'D0\t\r\nD1\t\r\nD2\t\r\n'

# Expanded: the slot panel comes into view.
expand_button
grown() { [ "$(client_height)" -gt 400 ]; }
until_true grown || fail "the window did not grow"
shot expanded

# Store into slot 1, save the slots to a file and load it back.
slot_button 120
window '^設定値の格納$' >/dev/null
keys Return
gone '^設定値の格納$'
slot_button 272
window '^名前を付けて保存$' >/dev/null
sleep 0.3
xdotool type --delay 20 "$work/e2e.tlyp"
keys Return
window '^Tallymint$' >/dev/null
shot saved
keys Return
gone '^Tallymint$'
[ "$(grep -c . "$work/e2e.tlyp")" -ge 211 ] || fail "the preset file is not complete"
grep -q '^Count: 3' "$work/e2e.tlyp" || fail "the stored slot is not in the preset file"
slot_button 344
window '^開く$' >/dev/null
sleep 0.3
xdotool type --delay 20 "$work/e2e.tlyp"
keys Return
window '^Tallymint$' >/dev/null
shot loaded
keys Return
gone '^Tallymint$'
# A name that does not exist goes back to the program, which says it cannot read it.
slot_button 344
window '^開く$' >/dev/null
sleep 0.3
xdotool type --delay 20 "$work/missing.tlyp"
keys Return
window '^Tallymint$' >/dev/null
shot load-missing
keys Return
gone '^Tallymint$'

# The exit button writes the panel, and the second start shows it again.
exit_button
wait "$app" || true
app=
grep -q "^Count: 3" "$work/setting.dat" || fail "the close did not write the panel"
start
shot second-start
copy_button
window '^Tallymint$' >/dev/null
keys Return
expect_clipboard 'D0\t\r\nD1\t\r\nD2\t\r\n'

# Keys no filter sees: Delete edits a start number that cannot be read ("1.5") without the error
# box, and Tab leaves the count field for the increment.
start_edit
keys End BackSpace
xdotool type --delay 50 "15"
keys Left
xdotool type --delay 50 "."
keys Home Delete Delete
sleep 0.3
xdotool search --onlyvisible --name '^Tallymint$' >/dev/null 2>&1 && fail "Delete brought a message"
count_edit
keys Tab
xdotool type --delay 50 "7"
keys Return
shot keys

# Copy, then close: the list stays on the clipboard for another program, until one takes it.
copy_button
window '^Tallymint$' >/dev/null
keys Return
exit_button
wait "$app" || true
app=
expect_clipboard 'D5\t\r\nD12\t\r\nD19\t\r\n'
keeper >/dev/null || fail "no process keeps the clipboard"
echo taken | xclip -selection clipboard
no_keeper() { ! keeper >/dev/null; }
until_true no_keeper || fail "the clipboard's keeper did not end"

# A preset file named on the command line is loaded at start, with the load button's message.
start "$work/e2e.tlyp"
window '^Tallymint$' >/dev/null
shot preset-argument
keys Return
gone '^Tallymint$'
exit_button
wait "$app" || true
app=
echo "1 passed, 0 failed"
