#!/usr/bin/env bash
# tallymint-cli beside GNU seq and the pipe's own limit, each figure the median of five runs:
#   start-up: --count 10 against seq 10, 300 runs of each in a loop;
#   the plain list of one number a line against seq of the same bytes, and the window's form
#   (prefix, tab, CR LF) of as many lines, into wc -c;
#   the headline list, 99,999 items x 999 zero-padded sub-addresses (99,899,001 lines), into
#   wc -c against seq of as many lines, against head -c of as many bytes and against
#   bench/splice_copy (a producer that only copies bytes into fresh huge pages and splices them),
#   and its peak memory;
#   the same list in column blocks read out by rows (--wrap 1000, --wrap 100 --tab, --wrap 10),
#   per byte against the one block, into wc -c, into /dev/null and into a file on tmpfs;
#   the Windows build, when there is one (bash scripts/build-windows), into NUL under Wine beside
#   the Linux build into /dev/null, and Wine's own start on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build test --target tallymint-cli --target splice_copy >/dev/null
cli=build/src/app/tallymint-cli
lines=99899001
headline="$cli --count 99999 --sub-addresses 999 --padding zero --digits 5 --sub-padding"
tmpfs=/dev/shm/tallymint-compare-$$
trap 'rm -f "$tmpfs" "$tmpfs.copy"' EXIT

seconds() {  # the median wall time of five runs of a pipeline in bash
  local run start end
  for run in 1 2 3 4 5; do
    start=$(date +%s.%N)
    bash -c "$1" >/dev/null
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", b - a }'
  done | sort -n | sed -n 3p
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '%-44s %8s s   %-28s %8s s   ratio %s\n' "$1" "$2" "$3" "$4" "$(ratio "$2" "$4")"; }

start_cli=$(seconds "for i in \$(seq 300); do $cli --count 10 >/dev/null; done")
start_seq=$(seconds "for i in \$(seq 300); do seq 10 >/dev/null; done")
row "start-up: --count 10 (300 runs)" "$start_cli" "seq 10 (300 runs)" "$start_seq"

plain="$cli --count $lines --no-prefix --plain"
cmp <($plain) <(seq 0 $((lines - 1)))
seq_s=$(seconds "seq 0 $((lines - 1)) | wc -c")
row "--count $lines --no-prefix --plain | wc -c" "$(seconds "$plain | wc -c")" \
  "seq 0 $((lines - 1)) | wc -c" "$seq_s"
row "--count $lines | wc -c" "$(seconds "$cli --count $lines | wc -c")" \
  "seq 0 $((lines - 1)) | wc -c" "$seq_s"

bytes=$($headline | wc -c)
$headline >"$tmpfs.copy"
cli_s=$(seconds "$headline | wc -c")
row "headline | wc -c ($bytes bytes)" "$cli_s" "seq 0 $((lines - 1)) | wc -c" "$seq_s"
row "headline | wc -c" "$cli_s" "head -c $bytes | wc -c" "$(seconds "head -c $bytes /dev/zero | wc -c")"
row "headline | wc -c" "$cli_s" "splice_copy | wc -c" \
  "$(seconds "build/bench/splice_copy $tmpfs.copy | wc -c")"
rm -f "$tmpfs.copy"

for wrap in "--wrap 1000" "--wrap 100 --tab" "--wrap 10"; do
  wrap_bytes=$($headline $wrap | wc -c)
  for sink in "| wc -c" ">/dev/null" ">$tmpfs"; do
    block=$(seconds "$headline $sink")
    rows=$(seconds "$headline $wrap $sink")
    per_byte=$(awk -v r="$rows" -v b="$block" -v rb="$wrap_bytes" -v bb="$bytes" \
      'BEGIN { printf "%.2f", (r / rb) / (b / bb) }')
    printf '%-44s %8s s   %-28s %8s s   per byte %s\n' "$wrap by rows ${sink/$tmpfs/tmpfs}" \
      "$rows" "one block ${sink/$tmpfs/tmpfs}" "$block" "$per_byte"
  done
done
rm -f "$tmpfs"

for form in "$plain" "$headline" "$headline --wrap 100 --tab" "$headline --wrap 10"; do
  peak_kb=$( { /usr/bin/time -f %M $form >/dev/null; } 2>&1)
  peak_pipe_kb=$( { /usr/bin/time -f %M $form | wc -c >/dev/null; } 2>&1)
  awk -v m="$peak_kb" -v p="$peak_pipe_kb" -v f="${form#"$cli "}" 'BEGIN {
    printf "peak memory: %.1f MB into /dev/null, %.1f MB into a pipe: %s\n", m / 1024, p / 1024, f }'
done

exe=build-windows/src/app/tallymint-cli.exe
[ -f "$exe" ] || exit 0
args="--count 99999 --sub-addresses 999 --padding zero --digits 5 --sub-padding"
wine_run="scripts/wine-run build-windows/wineprefix"
linux_s=$(seconds "$headline >/dev/null")
$wine_run "$exe" --version >/dev/null  # the prefix made and Wine's server running
start_s=$(seconds "$wine_run $exe --version")
nul_s=$(seconds "$wine_run cmd /c 'Z:$(realpath "$exe" | tr / '\\\\') $args >NUL'")
printf '%-44s %8s s\n' "tallymint-cli >/dev/null" "$linux_s" "tallymint-cli.exe >NUL (Wine)" \
  "$nul_s" "Wine's start (--version)" "$start_s"
