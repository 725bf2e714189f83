#!/usr/bin/env bash
# tallymint-cli.exe on a console: Wine gives a program whose standard streams are a terminal a
# console, which is made here with script(1). Messages (UTF-8) and a code page 932 list must
# come out as the characters they are, whatever the console's code page.
# Arguments: Windows program, Wine prefix.
set -uo pipefail
exe=$(realpath -m "$1") prefix=$(realpath -m "$2")
wine_run=$(cd "$(dirname "$0")/.." && pwd)/scripts/wine-run
failed=0
# Runs the program on a terminal and prints what the terminal received, without the console's
# cursor and colour sequences and carriage returns.
on_console() {
  local command
  command=$(printf '%q ' "$wine_run" "$prefix" "$exe" "$@")
  SHELL=/bin/bash timeout 120 script -qec "$command" /dev/null </dev/null | sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' |
    tr -d '\r'
}
expect() {  # expect TEXT ARG...: the terminal shows TEXT
  local text=$1 shown
  shift
  shown=$(on_console "$@")
  if [[ "$shown" != *"$text"* ]]; then
    echo "FAIL: $* showed:"
    printf '%s\n' "$shown"
    failed=1
  fi
}
expect "'x' は整数ではありません" --start x
expect "番号0" --prefix 番号 --count 1 --encoding cp932
expect "番号0" --prefix 番号 --count 1
[ $failed -eq 0 ] && echo "messages and lists show on a console as their characters"
exit $failed
