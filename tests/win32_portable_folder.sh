#!/usr/bin/env bash
# A portable copy on a write-protected stick under Wine: the setting.dat it holds is read, a
# changed panel goes to %APPDATA%\Tallymint (the folder cannot take it) and is read from there
# afterwards; the stick is never written. The program is tallymint-cli, which finds the file by
# the same rule as the window. Root can write every folder: the stick's folder is made
# immutable (chattr +i), and the test is skipped where that cannot be done.
#   win32_portable_folder.sh TALLYMINT_CLI_EXE WINE_RUN SCRATCH_FOLDER
set -euo pipefail
cli=$(realpath "$1")
wine_run=$(realpath "$2")
work=$(realpath -m "$3")
stick=$work/stick
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
unprotect() { chattr -i "$stick" 2>/dev/null || chmod u+w "$stick" 2>/dev/null || true; }
[ -d "$stick" ] && unprotect
rm -rf "$stick"
mkdir -p "$stick"
cp "$cli" "$stick/tallymint-cli.exe"
# A prefix of its own, made at the first run: its %APPDATA% is this test's alone.
prefix=$work/prefix
run() { "$wine_run" "$prefix" "$stick/tallymint-cli.exe" "$@" | tr -d '\r'; }
appdata_file() {
  local folder
  folder=$(ls -d "$prefix"/drive_c/users/* | grep -v /Public | head -n1)
  echo "$folder/AppData/Roaming/Tallymint/setting.dat"
}

run --count 3 --prefix S --save-remembered >/dev/null
[ -f "$stick/setting.dat" ] || fail "a writable portable folder did not keep setting.dat"
rm -f "$(appdata_file)"
before=$(md5sum "$stick/setting.dat")
if [ "$(id -u)" -eq 0 ]; then
  chattr +i "$stick" 2>/dev/null || { echo "SKIPPED: chattr +i is not allowed here" >&2; exit 77; }
else
  chmod a-w "$stick"
fi
trap unprotect EXIT

[ "$(run --remembered --plain)" = "$(printf 'S0\nS1\nS2')" ] ||
  fail "the stick's own setting.dat was not read"
run --remembered --count 2 --save-remembered >/dev/null
grep -q '^Count: *2' "$(appdata_file)" || fail "the changed panel was not written to %APPDATA%"
[ "$(run --remembered --plain)" = "$(printf 'S0\nS1')" ] ||
  fail "the panel written to %APPDATA% was not read back"
[ "$(md5sum "$stick/setting.dat")" = "$before" ] || fail "the stick's file changed"
[ "$(ls "$stick")" = "$(printf 'setting.dat\ntallymint-cli.exe')" ] || fail "the stick got a file"
exit $failed
