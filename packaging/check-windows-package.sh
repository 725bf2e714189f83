#!/usr/bin/env bash
# Builds the Windows zip and checks what it holds: one folder with the two programs, the read-me
# and the licence, each program self-contained (it asks for nothing but the system's own DLLs).
# Argument: the Windows build folder.
set -euo pipefail
build=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --build "$build" --target package >/dev/null
zip=$(ls -t "$build"/tallymint-*-windows-x64.zip | head -n1)
[ -f "$zip" ] || { echo "FAIL: no zip was made"; exit 1; }
folder=$(basename "$zip" .zip)
contents=$(cmake -E tar tf "$zip")
for file in tallymint.exe tallymint-cli.exe README.txt LICENSE.txt; do
  grep -qx -- "$folder/$file" <<<"$contents" || fail "the zip lacks $folder/$file"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
# The licence as a Windows text: LICENSE's lines, each ended by CR LF.
licence=$unpacked/$folder/LICENSE.txt
if [ -f "$licence" ]; then
  [ "$(grep -c $'\r$' "$licence")" -eq "$(wc -l <"$licence")" ] ||
    fail "LICENSE.txt has lines not ended by CR LF"
  tr -d '\r' <"$licence" | cmp -s - "$(dirname "$0")/../LICENSE" ||
    fail "LICENSE.txt is not LICENSE"
fi
# Windows' own DLLs, which every Windows has; anything else would have to lie beside the exe.
system='^(KERNEL32|USER32|GDI32|COMDLG32|SHELL32|ADVAPI32|OLE32|OLEAUT32|OLEACC|msvcrt|api-ms-win-.*)\.dll$'
for program in tallymint.exe tallymint-cli.exe; do
  while read -r dll; do
    grep -qiE "$system" <<<"$dll" || fail "$program needs $dll"
  done < <(x86_64-w64-mingw32-objdump -p "$unpacked/$folder/$program" | sed -n 's/^\s*DLL Name: //p')
  echo "$program: $(stat -c %s "$unpacked/$folder/$program") bytes"
done
exit $failed
