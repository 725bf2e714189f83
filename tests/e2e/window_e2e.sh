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
. "$(dirname "$0")/desktop.sh"
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, and a small window manager to frame the windows.
start_desktop || fail "Xvfb did not start"

cp "$program" "$work/tallymint"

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
  main=$(window '^TallymintVer\.0\.07c$')
}

# First start: no message, and the file holds what the controls show.
start
shot first-start
# The project's icon and the desktop entry's name.
xprop -id "$main" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL)' || fail "the window has no icon"
# The class the desktop entry's StartupWMClass names, for the launcher to match the window.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../packaging/tallymint.desktop")
xprop -id "$main" WM_CLASS | grep -q "^WM_CLASS(STRING) = \"tallymint\", \"$wm_class\"$" ||
  fail "the window's class is $(xprop -id "$main" WM_CLASS), not tallymint, $wm_class"
# The design has no maximise button. openbox gives every window that can be resized one all the
# same (right of its title, next to the close button): the window manager maximises, and the
# window goes back to its own size.
# The window undoes the maximise at once, sooner than a reading of its state on a busy machine
# may come: the sizes it is given are taken from the events, which carry them. A property set
# here shows that the events are being watched.
events=$work/events
xev -id "$main" -event structure -event property >"$events" 2>/dev/null &
spy=$!
watched() {
  xprop -id "$main" -f _TALLYMINT_WATCHED 8s -set _TALLYMINT_WATCHED 1
  grep -q _TALLYMINT_WATCHED "$events"
}
until_true watched || fail "the window's events cannot be watched"
maximised_once() {
  grep -oE ' width [0-9]+,' "$events" | tr -dc '0-9\n' | awk '$1 > 584 { m = 1 } END { exit !m }'
}
# Clicked where the button is at that moment, and again until it takes: a window that has just
# shown may still be moving to its place.
maximise() {
  xdotool mousemove --window "$main" $(($(client_width) - 28)) -11 click 1
  for _ in $(seq 10); do
    maximised_once && return
    sleep 0.2
  done
  return 1
}
until_true maximise || fail "openbox's maximise button did not maximise the window"
restored() {
  xprop -id "$main" _NET_WM_STATE | grep -qv MAXIMIZED &&
    [ "$(client_width)x$(client_height)" = 584x293 ]
}
until_true restored || fail "the window stayed maximised ($(client_width)x$(client_height))"
kill "$spy"
shot after-maximise
[ -f "$work/setting.dat" ] || fail "no setting.dat after the first start"
expected=$(first_setting_file)
[ "$(od -An -c <"$work/setting.dat")" = "$expected" ] || fail "the first setting.dat differs"

# A count typed in, then the copy: the list on the clipboard and the confirmation.
count_edit
keys End BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 50 "3"
keys Return
shot count-typed
copy_button
box=$(focused_window '^Tallymint$')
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
focused_window '^設定値の格納$' >/dev/null
keys Return
gone '^設定値の格納$'
slot_button 272
focused_window '^名前を付けて保存$' >/dev/null
sleep 0.3
xdotool type --delay 20 "$work/e2e.tlyp"
keys Return
focused_window '^Tallymint$' >/dev/null
shot saved
keys Return
gone '^Tallymint$'
[ "$(grep -c . "$work/e2e.tlyp")" -ge 211 ] || fail "the preset file is not complete"
grep -q '^Count: 3' "$work/e2e.tlyp" || fail "the stored slot is not in the preset file"
slot_button 344
focused_window '^開く$' >/dev/null
sleep 0.3
xdotool type --delay 20 "$work/e2e.tlyp"
keys Return
focused_window '^Tallymint$' >/dev/null
shot loaded
keys Return
gone '^Tallymint$'
# A name that does not exist goes back to the program, which says it cannot read it.
slot_button 344
focused_window '^開く$' >/dev/null
sleep 0.3
xdotool type --delay 20 "$work/missing.tlyp"
keys Return
focused_window '^Tallymint$' >/dev/null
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
focused_window '^Tallymint$' >/dev/null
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
focused_window '^Tallymint$' >/dev/null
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
focused_window '^Tallymint$' >/dev/null
shot preset-argument
keys Return
gone '^Tallymint$'
exit_button
wait "$app" || true
app=
echo "1 passed, 0 failed"
