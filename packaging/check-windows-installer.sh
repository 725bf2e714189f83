#!/usr/bin/env bash
# Builds the Windows installer and runs it silently under Wine in a prefix of its own, as a user
# without administrator rights would: an older release first (made here from the same script),
# then this one over it in a Japanese locale, then the uninstaller. Checks the folder, the
# Start-menu shortcut, the preset files' association, the entry in the list of programs, the
# version block of the installed program, where the installed program keeps setting.dat, and
# what the uninstaller removes and keeps.
# Arguments: the Windows build folder, a scratch folder.
set -euo pipefail
build=$(realpath "$1")
work=$(realpath -m "$2")
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
skip() {
  echo "SKIPPED: $*" >&2
  exit 77
}
for tool in wine wineserver makensis localedef python3; do
  command -v "$tool" >/dev/null || skip "no $tool"
done

cmake --build "$build" --target package >/dev/null
setup=$(ls -t "$build"/tallymint-*-windows-x64-setup.exe | head -n1)
[ -f "$setup" ] || { echo "FAIL: no installer was made"; exit 1; }
version=$(basename "$setup" | sed 's/^tallymint-\(.*\)-windows-x64-setup\.exe$/\1/')
echo "$(basename "$setup"): $(stat -c %s "$setup") bytes"

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
unset DISPLAY WAYLAND_DISPLAY LANGUAGE LC_ALL
cleanup() { timeout 20 wineserver -k 2>/dev/null || true; }
trap cleanup EXIT
english=(env LANG=C.UTF-8)
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null ||
  [ -f "$work/locale/ja_JP.UTF-8/LC_CTYPE" ] || skip "localedef could not make ja_JP.UTF-8"
japanese=(env LOCPATH="$work/locale" LANG=ja_JP.UTF-8)
# Each step waits for every process of the prefix: the uninstaller finishes from a copy of itself.
wine_wait() {
  timeout -k 10 300 "$@" || return
  timeout -k 10 120 wineserver --wait
}
wine_wait "${english[@]}" wine wineboot --init >"$work/wineboot.log" 2>&1 ||
  skip "Wine could not make its prefix (see $work/wineboot.log)"

user_folder=$(ls -d "$WINEPREFIX"/drive_c/users/* | grep -v /Public | head -n1)
programs=$user_folder/AppData/Local/Programs/Tallymint
roaming=$user_folder/AppData/Roaming
shortcut="$roaming/Microsoft/Windows/Start Menu/Programs/Tallymint.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallymint'
# One key's values as NAME<tab>VALUE lines, the default value named @: exported to a file, as
# the console would give them in its own code page.
values() {
  rm -f "$work/key.reg"
  wine reg export "$1" "$work/key.reg" /y >/dev/null 2>&1 || return 0
  python3 - "$work/key.reg" <<'PY'
import re, sys
lines = open(sys.argv[1], "rb").read().decode("utf-16").splitlines()
unquote = lambda text: re.sub(r'\\(.)', r'\1', text)
sections = 0
for line in lines:
    sections += line.startswith("[")
    found = re.match(r'^(@|"((?:[^"\\]|\\.)*)")=(.*)$', line)
    if sections != 1 or not found:
        continue
    name = "@" if found.group(1) == "@" else unquote(found.group(2))
    value = found.group(3)
    if value.startswith('"'):
        value = unquote(value[1:-1])
    elif value.startswith("dword:"):
        value = str(int(value[6:], 16))
    print(name + "\t" + value)
PY
}
value() { values "$1" | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
# A text of the version block, read as Explorer's Properties read it.
version_text() {
  python3 - "$1" "$2" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
key = (sys.argv[2] + "\0").encode("utf-16-le")
at = data.find(key)
if at < 0:
    sys.exit(0)
at += len(key)
at += (4 - at % 4) % 4
end = data.find(b"\0\0", at)
while end >= 0 and (end - at) % 2:
    end = data.find(b"\0\0", end + 1)
print(data[at:end].decode("utf-16-le"))
EOF
}

# An older release, made here from the same script and the programs of the zip.
zip=$build/tallymint-$version-windows-x64.zip
mkdir -p "$work/stage"
(cd "$work/stage" && cmake -E tar xf "$zip")
makensis -V1 -INPUTCHARSET UTF8 -DVERSION=0.07a -DVERSION_WORDS=0.7.1.0 \
  "-DSTAGE=$work/stage/tallymint-$version-windows-x64" "-DICON=$build/src/app/tallymint.ico" \
  "-DOUTFILE=$work/older-setup.exe" "$(dirname "$0")/tallymint.nsi" >/dev/null
wine_wait "${english[@]}" wine "$work/older-setup.exe" /S || fail "the older installer failed"
[ "$(value "$uninstall_key" DisplayVersion)" = 0.07a ] || fail "the older release left no entry"
# What the user made meanwhile: the installed program's setting.dat and a preset file saved in
# the program's folder.
mkdir -p "$roaming/Tallymint"
printf 'kept\r\n' >"$roaming/Tallymint/setting.dat"
printf 'mine\r\n' >"$programs/mine.tlyp"

# This release over it, in a Japanese locale.
wine_wait "${japanese[@]}" wine "$setup" /S || fail "the installer failed"
for file in tallymint.exe tallymint-cli.exe uninstall.exe; do
  [ -f "$programs/$file" ] || fail "no $file in %LOCALAPPDATA%\\Programs\\Tallymint"
done
for key in FileVersion ProductVersion; do
  got=$(version_text "$programs/tallymint.exe" "$key")
  [ "$got" = "$version" ] || fail "the installed tallymint.exe's $key is '$got', not $version"
done
[ "$(version_text "$programs/tallymint.exe" LegalCopyright)" = \
  "Copyright (c) 2026 The Tallymint developers" ] || fail "no copyright in tallymint.exe"

# One entry, this release's, with what the list of programs shows.
entries=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
  tr -d '\r' | grep -ci 'tallymint' || true)
[ "$entries" = 1 ] || fail "$entries entries in the list of programs"
if key_exists 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallymint'; then
  fail "the installer wrote for every user"
fi
install_dir=$(value "$uninstall_key" InstallLocation)
declare -A expected=(
  [DisplayName]=Tallymint
  [DisplayVersion]=$version
  [Publisher]="The Tallymint developers"
  [DisplayIcon]="$install_dir\\tallymint.exe,0"
  [UninstallString]="\"$install_dir\\uninstall.exe\""
  [QuietUninstallString]="\"$install_dir\\uninstall.exe\" /S"
)
for name in "${!expected[@]}"; do
  got=$(value "$uninstall_key" "$name")
  [ "$got" = "${expected[$name]}" ] || fail "the entry's $name is '$got', not '${expected[$name]}'"
done
case "$install_dir" in
  *\\AppData\\Local\\Programs\\Tallymint) ;;
  *) fail "installed in '$install_dir'" ;;
esac
size=$(value "$uninstall_key" EstimatedSize)
[ "${size:-0}" -gt 100 ] || fail "the entry's size is '$size' KB"

# The shortcut leads to the program.
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
[ -f "$shortcut" ] && ! grep -qa 'tallymint.exe' "$shortcut" && fail "the shortcut leads elsewhere"

# Preset files open with the program and carry a type name in the system's language.
classes='HKCU\Software\Classes'
[ "$(value "$classes\\.tlyp" @)" = Tallymint.Preset ] || fail "no type for .tlyp"
[ "$(value "$classes\\Tallymint.Preset\\shell\\open\\command" @)" = \
  "\"$install_dir\\tallymint.exe\" \"%1\"" ] || fail "preset files do not open with tallymint.exe"
[ "$(value "$classes\\Tallymint.Preset\\DefaultIcon" @)" = \
  "$install_dir\\tallymint.exe,0" ] || fail "preset files have no icon"
[ "$(value "$classes\\Tallymint.Preset" @)" = "Tallymint プリセット ファイル" ] ||
  fail "the type's name is not Japanese on a Japanese system"

# The installed program keeps its panel in %APPDATA%\Tallymint, not beside itself.
wine_wait "${english[@]}" wine "$programs/tallymint-cli.exe" --count 7 --save-remembered ||
  fail "the installed tallymint-cli could not save"
[ -f "$programs/setting.dat" ] && fail "the installed program wrote setting.dat beside itself"
grep -q '^Count: *7' "$roaming/Tallymint/setting.dat" ||
  fail "the installed program did not write %APPDATA%\\Tallymint\\setting.dat"

# The uninstaller, as the list of programs runs it quietly.
wine_wait "${english[@]}" wine "$programs/uninstall.exe" /S || fail "the uninstaller failed"
for file in tallymint.exe tallymint-cli.exe uninstall.exe; do
  [ -f "$programs/$file" ] && fail "the uninstaller left $file"
done
[ -f "$shortcut" ] && fail "the uninstaller left the shortcut"
key_exists "$uninstall_key" && fail "the uninstaller left the entry"
key_exists "$classes\\Tallymint.Preset" && fail "the uninstaller left the preset type"
[ -n "$(value "$classes\\.tlyp" @)" ] && fail "the uninstaller left .tlyp's type"
[ -f "$roaming/Tallymint/setting.dat" ] || fail "the uninstaller removed setting.dat"
[ -f "$programs/mine.tlyp" ] || fail "the uninstaller removed the user's preset file"
exit $failed
