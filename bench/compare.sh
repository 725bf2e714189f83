#!/usr/bin/env bash
# tallymint-cli against GNU seq for the same number of lines, and both against what the pipe
# itself can carry: 99,999 items x 999 zero-padded sub-addresses (99,899,001 lines) into wc -c.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build >/dev/null
cli=build/src/app/tallymint-cli
lines=99899001

seconds() {  # runs a pipeline in bash, prints its wall time and its output
  local start end out
  start=$(date +%s.%N)
  out=$(bash -c "$1")
  end=$(date +%s.%N)
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }') $out"
}

read -r cli_s cli_bytes < <(seconds "$cli --count 99999 --sub-addresses 999 --padding zero --digits 5 --sub-padding | wc -c")
read -r seq_s seq_bytes < <(seconds "seq 0 $((lines - 1)) | wc -c")
read -r pipe_s pipe_bytes < <(seconds "head -c $cli_bytes /dev/zero | wc -c")
peak_kb=$( { /usr/bin/time -f %M "$cli" --count 99999 --sub-addresses 999 --padding zero --digits 5 \
  --sub-padding >/dev/null; } 2>&1 )

printf '%-28s %8s s %14s bytes\n' "tallymint-cli" "$cli_s" "$cli_bytes" "seq 0 $((lines - 1))" \
  "$seq_s" "$seq_bytes" "pipe limit (head | wc)" "$pipe_s" "$pipe_bytes"
awk -v c="$cli_s" -v s="$seq_s" -v p="$pipe_s" -v m="$peak_kb" 'BEGIN {
  printf "cli / seq  = %.2f\ncli / pipe = %.2f\ncli peak memory = %.1f MB\n", c / s, c / p, m / 1024 }'

# The Windows build, when there is one (bash scripts/build-windows), into NUL under Wine beside
# the Linux build into /dev/null; Wine's own start is timed on its own.
exe=build-windows/src/app/tallymint-cli.exe
[ -f "$exe" ] || exit 0
args="--count 99999 --sub-addresses 999 --padding zero --digits 5 --sub-padding"
wine_run="scripts/wine-run build-windows/wineprefix"
read -r linux_s _ < <(seconds "$cli $args >/dev/null")
$wine_run "$exe" --version >/dev/null  # the prefix made and Wine's server running
read -r start_s _ < <(seconds "$wine_run $exe --version >/dev/null")
read -r nul_s _ < <(seconds "$wine_run cmd /c 'Z:$(realpath "$exe" | tr / '\\\\') $args >NUL'")
printf '%-28s %8s s\n' "tallymint-cli >/dev/null" "$linux_s" "tallymint-cli.exe >NUL (Wine)" \
  "$nul_s" "Wine's start (--version)" "$start_s"
