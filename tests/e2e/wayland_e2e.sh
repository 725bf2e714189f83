#!/usr/bin/env bash
# The real program on a Wayland compositor of its own (sway, headless, drawn by the pixman
# renderer), on Qt's native Wayland platform, driven as a person would: clicks through a virtual
# pointer (wayland_pointer), keys with wtype, the clipboard read with wl-paste and the windows
# found through sway's own tree. It starts, expands, opens a box, copies, asks to stay on top,
# quits with the list kept, and sees the compositor end. Screenshots go to the output folder.
#
#   wayland_e2e.sh TALLYMINT_EXECUTABLE WAYLAND_POINTER OUTPUT_FOLDER
#
# sway refuses to run as root: as root the test runs everything as the unprivileged account
# tallymint-test, made when missing. Exit status 77 (skipped) where the tools are missing or
# sway cannot start.
set -euo pipefail
program=$1
pointer_program=$2
out=$3
mkdir -p "$out"
. "$(dirname "$0")/desktop.sh"

skip() {
  echo "SKIPPED: $*"
  exit 77
}
for tool in sway swaymsg wtype wl-paste wl-copy jq grim; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
platforms=$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-generic.so' 2>/dev/null)
[ -n "$platforms" ] || skip "Qt's Wayland platform (qt6-wayland) is not installed"

account=tallymint-test
if [ "$(id -u)" -eq 0 ]; then
  if ! id "$account" >/dev/null 2>&1; then
    # Another test may make it at the same moment: only its absence afterwards is a failure.
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
      "$account" 2>/dev/null || true
    id "$account" >/dev/null 2>&1 || skip "the account $account could not be made"
  fi
  as_user=(setpriv --reuid="$(id -u "$account")" --regid="$(id -g "$account")" --init-groups --)
else
  account=$(id -un)
  as_user=()
fi

work=$(mktemp -d)
chmod 755 "$work"
mkdir "$work/run" "$work/home" "$work/app"
cp "$program" "$work/app/tallymint"
cp "$pointer_program" "$work/wayland_pointer"
cat >"$work/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1280x800
xwayland disable
default_border normal 2
# The window floats, as it does on the desktops it was drawn for; tiled, sway sizes it.
for_window [app_id="org.tallymint.Tallymint"] floating enable
EOF
chown -R "$account" "$work/run" "$work/home" "$work/app"
chmod 700 "$work/run"

cleanup() {
  [ -n "${pointer_pid:-}" ] && kill "$pointer_pid" 2>/dev/null || true
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${sway:-}" ] && kill "$sway" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Everything of the session runs with the same small environment: no X display, so that the
# program takes the native Wayland platform.
session() {
  "${as_user[@]}" env -i HOME="$work/home" XDG_RUNTIME_DIR="$work/run" PATH=/usr/bin:/bin \
    LANG="${LANG:-C.UTF-8}" WAYLAND_DISPLAY=wayland-test ${SWAYSOCK:+SWAYSOCK="$SWAYSOCK"} "$@"
}
shot() { session grim "$work/run/shot.png" 2>/dev/null && cp "$work/run/shot.png" "$out/wayland-$1.png" || true; }

"${as_user[@]}" env -i HOME="$work/home" XDG_RUNTIME_DIR="$work/run" PATH=/usr/bin:/bin \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$work/sway.conf" >"$out/wayland-sway.log" 2>&1 &
sway=$!
compositor_up() { ls "$work/run"/sway-ipc.*.sock >/dev/null 2>&1 && ls "$work/run"/wayland-? >/dev/null 2>&1; }
until_true compositor_up || skip "sway did not start (see $out/wayland-sway.log)"
SWAYSOCK=$(ls "$work/run"/sway-ipc.*.sock)
# A name of our own for the compositor's socket, whichever number sway took.
ln -s "$(ls "$work/run"/wayland-? | head -1)" "$work/run/wayland-test"

# One pointer for the whole test, fed a line a click.
mkfifo "$work/pointer"
chmod 666 "$work/pointer"
session "$work/wayland_pointer" 1280 800 <"$work/pointer" >"$work/pointer.out" 2>&1 &
pointer_pid=$!
exec 3>"$work/pointer"

tree() { session swaymsg -r -t get_tree; }
# The main window's client area on the layout and its shell and app id, "x y width height shell
# app_id"; nothing while it is not up.
main_area() {
  tree | jq -r '.. | objects | select(.type? == "floating_con" and (.name? // "" | test("^TallymintVer")))
    | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height) \(.shell) \(.app_id)"'
}
box_up() { tree | jq -e '.. | objects | select(.type? == "floating_con" and .name? == "Tallymint")' >/dev/null; }
box_gone() { ! box_up; }
main_up() { [ -n "$(main_area)" ]; }
main_gone() { ! main_up; }
area() { read -r x y width height shell app_id < <(main_area); }
click() {
  area
  echo "click $((x + $1)) $((y + $2))" >&3
  sleep 0.4
}
keys() {
  # wtype's keyboard is new to the compositor: its first keys need a moment to reach the window.
  session wtype -s 300 "$@"
  sleep 0.3
}
clipboard() { session wl-paste -n 2>/dev/null | od -An -c | tr -s ' '; }
expect_clipboard() {
  local want
  want=$(printf "$1" | od -An -c | tr -s ' ')
  [ "$(clipboard)" = "$want" ] || fail "clipboard holds '$(clipboard)', expected '$want'"
}
start() {
  (cd "$work/app" && exec "${as_user[@]}" env -i HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    PATH=/usr/bin:/bin LANG="${LANG:-C.UTF-8}" WAYLAND_DISPLAY=wayland-test \
    ./tallymint >>"$out/wayland-tallymint.log" 2>&1) &
  app=$!
  until_true main_up || fail "the window did not open"
  area
}
: >"$out/wayland-tallymint.log"

# The first start: on the native platform, with the design's client area under sway's frame.
start
shot first-start
[ "$shell" = xdg_shell ] || fail "the window is not a native Wayland window ($shell)"
# The compositor finds the desktop entry, named after the AppStream id, by the window's app id.
desktop_id=$(sed -n 's/^  <id>\(.*\)<\/id>$/\1/p' "$(dirname "$0")/../../packaging/tallymint.metainfo.xml")
[ "$app_id" = "$desktop_id" ] || fail "the window's app id is $app_id, not $desktop_id"
[ "$width" = 584 ] && [ "$height" = 293 ] || fail "the window's client area is ${width}x$height"
[ -f "$work/app/setting.dat" ] || fail "no setting.dat after the first start"

# Expanded; a box over it, and the expanded size stays through it.
click 108 $((height - 21))
grown() { area && [ "$height" = 465 ]; }
until_true grown || fail "the window did not grow to the expanded size"
click 40 $((height - 21))
until_true box_up || fail "the copy's confirmation did not come"
shot copy-confirmation
sleep 0.5
area
[ "$height" = 465 ] || fail "the window shrank to $height while the box was open"
keys -k Return
until_true box_gone || fail "the box did not close"
sleep 0.5
area
[ "$height" = 465 ] || fail "the window shrank to $height once the box had closed"
expect_clipboard 'D0\t\r\nD1\t\r\nD2\t\r\nD3\t\r\nD4\t\r\nD5\t\r\nD6\t\r\nD7\t\r\nD8\t\r\nD9\t\r\n'

# The save dialog over it: the expanded size stays through a file dialog too.
dialog_up() { tree | jq -e '.. | objects | select(.type? == "floating_con" and .name? == "名前を付けて保存")' >/dev/null; }
dialog_gone() { ! dialog_up; }
click 272 289
until_true dialog_up || fail "the save dialog did not open"
shot save-dialog
sleep 0.5
area
[ "$height" = 465 ] || fail "the window shrank to $height while the save dialog was open"
keys -k Escape
until_true dialog_gone || fail "the save dialog did not close"
sleep 0.5
area
[ "$height" = 465 ] || fail "the window shrank to $height once the save dialog had closed"

# Stay on top: a compositor takes no such request, and the box says so.
click 152 $((height - 28))
until_true box_up || fail "no box said that the window cannot stay on top"
shot stay-on-top
keys -k Return
until_true box_gone || fail "the box did not close"

# A count typed in and copied, then the exit button: the window goes, the panel is saved, and
# the list stays on the clipboard until another program's copy replaces it.
click 92 82
keys -k End -k BackSpace -k BackSpace 3 -k Return
click 40 $((height - 21))
until_true box_up || fail "the copy's confirmation did not come"
keys -k Return
until_true box_gone || fail "the box did not close"
click $((width - 40)) $((height - 27))
until_true main_gone || fail "the exit button did not close the window"
grep -q '^Count: 3' "$work/app/setting.dat" || fail "the close did not write the panel"
grep -q '^StayOnTop: 1' "$work/app/setting.dat" || fail "stay on top was not remembered"
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "nothing serves the list once the window has closed"
expect_clipboard 'D0\t\r\nD1\t\r\nD2\t\r\n'
session sh -c 'printf taken | wl-copy'
ended() { ! kill -0 "$app" 2>/dev/null; }
until_true ended || fail "the program did not end once its list was replaced"
wait "$app" || true
app=

# The compositor ends with the window open: the panel is saved as the close would.
start
click 92 82
keys -k End -k BackSpace 7
kill "$sway"
wait "$sway" || true
sway=
until_true ended || fail "the program did not end with the compositor"
app=
grep -q '^Count: 7' "$work/app/setting.dat" || fail "the compositor's end did not save the panel"
grep -q 'The Wayland connection broke' "$out/wayland-tallymint.log" ||
  fail "the program did not end through the broken connection"
echo "1 passed, 0 failed"
