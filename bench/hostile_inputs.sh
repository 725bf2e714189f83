#!/usr/bin/env bash
# Peak memory (and time) of tallymint-cli for hostile inputs: widths the panel cannot hold,
# endless and odd files, a gigabyte-long token. Then the window's memory at start with a
# "setting.dat" that pads to two billion digits. Every figure should stay far below 64 MB
# (100 MB for the window).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build >/dev/null
cli=$PWD/build/src/app/tallymint-cli
window=$PWD/build/src/app/tallymint
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the peak resident size, the wall time and the exit status of a command.
measure() {
  local label=$1
  shift
  local status=0
  /usr/bin/time -f '%M %e' -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
  read -r kb seconds < <(tail -n 1 "$work/time")
  printf '%-52s %7.1f MB %7.2f s  exit %s  %s\n' "$label" "$(echo "$kb / 1024" | bc -l)" \
    "$seconds" "$status" "$(head -n 1 "$work/err")"
}

"$cli" --save-settings "$work/first.dat"
sed -e 's/^Padding: 0/Padding: 2/' -e 's/^Digits: 3/Digits: 2147483647/' "$work/first.dat" \
  >"$work/wide.dat"
printf 'DataCount: 1\r\nNo: 0\r\nRadix: 1\r\nStart_No: 0\r\nCount: 1\r\nIncrement: 1\r\nPrefix: 0\r\nPrefix_Str: NULL\r\nSuffix: 0\r\nSuffix_Str: NULL\r\nPadding: 2\r\nDigits: 2147483647\r\nSubAdd_Enable: 0\r\nSubAdd_Padding: 0\r\nSubAdd_Delimiter: .\r\nSubAdd_Count: 1\r\nSubAdd_Delimter_Tab: 0\r\nSubAdd_Only_Top: 0\r\nSubAdd_Radix: 1\r\nDataHorz: 0\r\nReturnCount: 0\r\nVertHorzInverse: 0\r\n' >"$work/wide.tlyp"
sed -e 's/^Count: 10/Count: 99999999999/' "$work/first.dat" >"$work/count.dat"
head -c 1G /dev/zero | tr '\0' 'p' >"$work/token.dat"
{
  sed -n '1,10p' "$work/first.dat"
  printf 'Prefix_Str: '
  head -c 1G /dev/zero | tr '\0' 'p'
  sed -n '12,$p' "$work/first.dat"
} >"$work/prefix.dat"
mkfifo "$work/fifo"

measure "--digits 2000000000 --padding zero --count 1" "$cli" --digits 2000000000 --padding zero --count 1
measure "--digits 2000000000 --count 1 (no padding)" "$cli" --digits 2000000000 --count 1
measure "--settings: Padding 2, Digits 2147483647" "$cli" --settings "$work/wide.dat"
measure "--preset --slot 1: Digits 2147483647" "$cli" --preset "$work/wide.tlyp" --slot 1
measure "--settings: Count 99999999999" "$cli" --settings "$work/count.dat"
measure "--settings /dev/zero" timeout 10 "$cli" --settings /dev/zero
measure "--preset /dev/zero --summary" timeout 10 "$cli" --preset /dev/zero --summary
measure "--settings FIFO" timeout 10 "$cli" --settings "$work/fifo"
measure "--settings: 1 GB file of one token" "$cli" --settings "$work/token.dat"
measure "--settings: 1 GB Prefix_Str" "$cli" --settings "$work/prefix.dat"
measure "--preset: 1 GB file of one token --summary" "$cli" --preset "$work/token.dat" --summary
measure "a list that streams (99999 x 999 to /dev/null)" "$cli" --count 99999 --sub-addresses 999
long=$(head -c 100000 /dev/zero | tr '\0' 'a')
measure "100 KB prefix, 999 x 99 in blocks of 10" "$cli" --prefix "$long" --count 999 \
  --sub-addresses 99 --wrap 10
measure "100 KB suffix, 999 x 999 by columns" "$cli" --suffix "$long" --count 999 \
  --sub-addresses 999 --by-column

# The window, started offscreen beside a setting.dat that pads to two billion digits, ended
# after three seconds.
mkdir "$work/window"
cp "$window" "$work/window/tallymint"
sed -e 's/^Padding: 0/Padding: 2/' -e 's/^Digits: 3/Digits: 2000000000/' "$work/first.dat" \
  >"$work/window/setting.dat"
(cd "$work/window" && QT_QPA_PLATFORM=offscreen measure "window at start, Padding 2 Digits 2000000000" \
  timeout 3 ./tallymint)
