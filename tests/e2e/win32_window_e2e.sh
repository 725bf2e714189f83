#!/usr/bin/env bash
# tallymint.exe under Wine on a real X server, driven as a person would: mouse clicks and
# keystrokes with xdotool, the clipboard read by a small Windows program in the same Wine prefix
# (Wine hands its clipboard to X with the carriage returns taken out). The program runs in a
# folder of its own, so "setting.dat" starts missing. Screenshots of the main states are left in
# the output folder.
#
# Wine runs in a prefix of the output folder, made once, with the Japanese locale built here
# (so that Wine's code page is 932 whatever the machine's locale is) and the Japanese font
# linked into its Fonts folder; a watchdog ends the test, and whatever Wine left running, when a
# step hangs.
#
# The preview grid is read by a third small program, as a screen reader reads it through the
# grid window's IAccessible.
#
# A message box's text is read by a fourth, as a screen reader reads its static texts.
#
#   win32_window_e2e.sh TALLYMINT_EXE CLIPBOARD_READER_EXE OUTPUT_FOLDER ACCESSIBLE_READER_EXE \
#     BOX_READER_EXE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
reader=$(realpath "$2")
out=$(realpath -m "$3")
accessible_reader=$(realpath "$4")
box_reader=$(realpath "$5")
mkdir -p "$out"
work=$(mktemp -d)
. "$here/desktop.sh"
export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
# xdotool matches titles as UTF-8 whatever the caller's locale; Wine gets Japanese.
export LC_ALL=C.UTF-8
unset LANG LANGUAGE QT_QPA_PLATFORM WAYLAND_DISPLAY
japanese=(env LOCPATH="$out/locale" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)

cleanup() {
  [ -n "${watchdog:-}" ] && kill "$watchdog" 2>/dev/null || true
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  timeout 20 wineserver -k 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# What this machine lacks to run the test at all is a skip (77), not a failure.
skip() {
  echo "SKIPPED: $*" >&2
  exit 77
}
for tool in Xvfb openbox xdotool wine wineserver winepath localedef; do
  command -v "$tool" >/dev/null || skip "no $tool"
done

# The watchdog: a GUI program that crashes under Wine may wait for ever.
# Its sleep holds no output open, so that whoever reads the test's output is not kept waiting.
(
  sleep "${TALLYMINT_E2E_TIMEOUT:-240}" >/dev/null 2>&1 &
  sleeping=$!
  trap 'kill $sleeping 2>/dev/null; exit 0' TERM
  wait $sleeping && echo "FAILED: the watchdog ended the test" >&2 && kill -TERM $$
) &
watchdog=$!

# The Japanese locale, which a minimal system does not have.
if [ ! -f "$out/locale/ja_JP.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$out/locale"
  localedef -i ja_JP -f UTF-8 "$out/locale/ja_JP.UTF-8" ||
    [ -f "$out/locale/ja_JP.UTF-8/LC_CTYPE" ] || skip "localedef could not make ja_JP.UTF-8"
fi

# The prefix, made once; a half-made one (a killed run) is made again.
if [ ! -f "$WINEPREFIX/.made" ]; then
  rm -rf "$WINEPREFIX"
  timeout -k 10 300 "${japanese[@]}" wine wineboot --init >"$out/wineboot.log" 2>&1 ||
    skip "Wine could not make its prefix (see $out/wineboot.log)"
  timeout -k 10 60 wineserver --wait || true
  touch "$WINEPREFIX/.made"
fi
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
for font in /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
  /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf; do
  [ -f "$font" ] && ln -sf "$font" "$fonts/"
done

# A display of our own, and a small window manager to frame the windows.
start_desktop || skip "Xvfb did not start"

cp "$program" "$work/tallymint.exe"

read_clipboard() { timeout -k 5 30 "${japanese[@]}" wine "$reader" "$1" 2>/dev/null; }
expect_clipboard() {
  local want got
  want=$(printf "$1" | od -An -c | tr -s ' ')
  # No text at all makes the reader fail: that is said below, not ended on here.
  got=$(read_clipboard text | od -An -c | tr -s ' ' || true)
  [ "$got" = "$want" ] || fail "the clipboard holds '$got', expected '$want'"
  [ "$(read_clipboard locale)" = "0411" ] || fail "the clipboard's locale is not Japanese"
}
start() {
  (cd "$work" && exec timeout -k 5 200 "${japanese[@]}" wine tallymint.exe "$@" \
    >"$out/e2e-tallymint.log" 2>&1) &
  app=$!
  main=$(window '^TallymintVer\.0\.07c$')
  sleep 0.8
}
finished() {
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "the window did not close"
  wait "$app" 2>/dev/null || true
  app=
}
another_box() { has_focus '^Tallymint$' && [ "$found" != "$1" ]; }
type_into() {
  keys End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
    BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 60 "$1"
  sleep 0.2
}

# First start: no message, and the file holds what the controls show.
start
shot first-start
[ -f "$work/setting.dat" ] || fail "no setting.dat after the first start"
expected=$(first_setting_file)
[ "$(od -An -c <"$work/setting.dat")" = "$expected" ] || fail "the first setting.dat differs"

# The preview as a screen reader reads it: a table of 11 by 2 cells, the header row and column
# first, each cell named by its text and placed by its headers; then the focus on the current
# cell after a click and a key. A focused cell reads, say, "D1, 列 0 / 行 1".
read_grid() { timeout -k 5 30 "${japanese[@]}" wine "$accessible_reader" "$@" 2>&1 | tr -d '\r'; }
expect_grid() {
  local got
  got=$(read_grid "${@:2}")
  [ "$got" = "$1" ] || fail "the grid reads
$got
expected
$1"
}
expect_grid "children 22
0 table [ﾌﾟﾚﾋﾞｭｰ] [] focusable
1 cell [] [] read-only
2 column-header [0] [] read-only
3 row-header [0] [] read-only
4 cell [D0] [列 0 / 行 0] selected,read-only,focusable
5 row-header [1] [] read-only
6 cell [D1] [列 0 / 行 1] read-only,focusable" table 6
# A reader listening for the grid's events hears the focus and the selection follow the
# current cell: the system's focus on the grid, the click on D1, then Down to D2.
"${japanese[@]}" timeout -k 5 40 wine "$accessible_reader" events D2 >"$work/events" 2>&1 &
listener=$!
until_true grep -q listening "$work/events" || fail "the reader did not start listening"
click 380 71
keys Down
wait $listener || fail "the reader did not hear the focus reach D2: $(cat "$work/events")"
expected_events="listening
focus 0 table [ﾌﾟﾚﾋﾞｭｰ] []
selection 6 cell [D1] [列 0 / 行 1]
focus 6 cell [D1] [列 0 / 行 1]
selection 8 cell [D2] [列 0 / 行 2]
focus 8 cell [D2] [列 0 / 行 2]"
[ "$(tr -d '\r' <"$work/events")" = "$expected_events" ] || fail "the reader heard
$(tr -d '\r' <"$work/events")
expected
$expected_events"
expect_grid "8 cell [D2] [列 0 / 行 2] focused,selected,read-only,focusable" focus

# A count typed in, then the copy: the list on the clipboard and the confirmation. The count's
# filter lets no letter through.
count_edit
type_into "3x"
keys Return
shot count-typed
copy_button
focused_window '^Tallymint$' >/dev/null
shot copy-confirmation
keys Return
gone '^Tallymint$'
expect_clipboard 'D0\t\r\nD1\t\r\nD2\t\r\n'

# Expanded: the slot panel comes into view. Stored into slot 1, then the count changed and the
# slot retrieved: the copy shows the stored count again.
expand_button
for _ in $(seq 50); do [ "$(client_height)" -gt 400 ] && break; sleep 0.1; done
[ "$(client_height)" -gt 400 ] || fail "the window did not grow"
shot expanded
slot_button 120
focused_window '^設定値の格納$' >/dev/null
keys Return
gone '^設定値の格納$'
count_edit
type_into "5"
keys Return
slot_button 168
focused_window '^設定値の読出し$' >/dev/null
shot retrieve-question
keys Return
gone '^設定値の読出し$'
shot retrieved
copy_button
focused_window '^Tallymint$' >/dev/null
keys Return
gone '^Tallymint$'
expect_clipboard 'D0\t\r\nD1\t\r\nD2\t\r\n'

# The slots saved to a preset file through the system's dialog: a name without extension takes
# the preset files' one. The dialog opens where it was last, so the name comes with its folder.
slot_button 272
focused_window '^名前を付けて保存$' >/dev/null
xdotool type --delay 40 "$(timeout 30 winepath -w "$work" 2>/dev/null)\\presets"
keys Return
focused_window '^Tallymint$' >/dev/null
shot saved
keys Return
gone '^Tallymint$'
[ -f "$work/presets.tlyp" ] || fail "no presets.tlyp was saved"
[ "$(grep -c . "$work/presets.tlyp")" -ge 211 ] || fail "the preset file is not complete"
grep -q '^Count: 3' "$work/presets.tlyp" || fail "the stored slot is not in the preset file"

# A start number that is no decimal: Enter is a key for the preview and a character for the
# start number's filter, both read the panel and both show the application's error box; the
# window goes on.
start_edit
type_into "1."
keys Return
first_box=$(focused_window '^Tallymint$')
shot bad-decimal
keys Return
# The second box, not the first one still closing.
until_true another_box "$first_box" || fail "no second error box"
keys Return
gone '^Tallymint$'
# Every character reads the panel too; Delete is no character, and clears the way.
start_edit
keys Home Delete Delete Delete Delete
xdotool type --delay 60 "7"
keys Return
! titled '^Tallymint$' >/dev/null ||
  fail "an error box after the start number was mended"

# The exit button writes the panel, and the second start shows it again. A list copied and not
# yet read stays on the clipboard once the window has ended.
copy_button
focused_window '^Tallymint$' >/dev/null
keys Return
gone '^Tallymint$'
exit_button
finished
grep -q "^Count: 3" "$work/setting.dat" || fail "the close did not write the panel"
grep -q "^Start_No: 7" "$work/setting.dat" || fail "the close did not write the start number"
expect_clipboard 'D7\t\r\nD8\t\r\nD9\t\r\n'
# The second start, with the preset file named as Windows names a file opened with the program:
# its slots are loaded once the window is up.
start presets.tlyp
focused_window '^Tallymint$' >/dev/null
shot second-start
keys Return
gone '^Tallymint$'
copy_button
focused_window '^Tallymint$' >/dev/null
keys Return
gone '^Tallymint$'
expect_clipboard 'D7\t\r\nD8\t\r\nD9\t\r\n'
[ "$(read_clipboard unicode | od -An -c)" = "$(printf 'D7\t\r\nD8\t\r\nD9\t\r\n' | od -An -c)" ] ||
  fail "the system's Unicode form of the list differs"
# Alt+F4 closes as the exit button does.
xdotool windowactivate --sync "$main" 2>/dev/null || true
keys alt+F4
finished
grep -q "^Start_No: 7" "$work/setting.dat" || fail "Alt+F4 did not write the panel"

# The command line is answered in boxes in Japanese, as the window speaks; a preset file that
# is not there is named by its whole path, wherever the program was started.
read_box() { timeout -k 5 30 "${japanese[@]}" wine "$box_reader" Tallymint 2>/dev/null | tr -d '\r'; }
# Each argument is a line the box holds.
expect_box() {
  local text line
  focused_window '^Tallymint$' >/dev/null
  text=$(read_box)
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$text" || fail "the box says '$text', without the line '$line'"
  done
  keys Return
  gone '^Tallymint$'
}
answer() {
  (cd "$work" && exec timeout -k 5 100 "${japanese[@]}" wine tallymint.exe "$@" \
    >>"$out/e2e-tallymint.log" 2>&1) &
  app=$!
}
answer --help
expect_box "使い方: tallymint.exe [ﾌｧｲﾙ]" "  --help     このﾍﾙﾌﾟを表示して終了します。"
finished
answer --bogus
expect_box "不明なｵﾌﾟｼｮﾝです。-> --bogus" "使い方: tallymint.exe [ﾌｧｲﾙ]"
finished
start missing.tlyp
expect_box "ﾌｧｲﾙを開けません。(読出し)" \
  " -> $(timeout 30 winepath -w "$work/missing.tlyp" 2>/dev/null)"
exit_button
finished

# The session ends with the window open (signing out, shutting down): the panel is written as
# the exit button writes it, byte for byte. Wine ends the session as Windows does: every window
# is asked whether it may end, then told that it ends.
end_session() {
  timeout -k 5 60 "${japanese[@]}" wine wineboot --end-session >/dev/null 2>&1 ||
    fail "ending the session did not finish"
}
start
count_edit
type_into "77"
keys Return
end_session
grep -q "^Count: 77" "$work/setting.dat" || fail "the end of the session did not write the panel"
at_session_end=$(od -An -c <"$work/setting.dat")
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
start
exit_button
finished
[ "$(od -An -c <"$work/setting.dat")" = "$at_session_end" ] ||
  fail "the end of the session wrote other bytes than the exit button"
# A question still open when the session ends holds nothing up: it is cancelled, no other box
# opens, and the panel is written all the same.
start
count_edit
type_into "78"
keys Return
expand_button
for _ in $(seq 50); do [ "$(client_height)" -gt 400 ] && break; sleep 0.1; done
slot_button 120
focused_window '^設定値の格納$' >/dev/null
end_session
grep -q "^Count: 78" "$work/setting.dat" ||
  fail "the end of the session with a question open did not write the panel"
gone '^設定値の格納$'
untitled '^Tallymint$' || fail "a box opened as the session ended"
echo "1 passed, 0 failed"
