#!/usr/bin/env bash
# Kills a save of a 30 MB file at random moments, 1000 times by default, then counts what the
# folder holds beside the file before and after one more save: nothing may be left behind.
#
#   bench/killed_saves.sh [ROUNDS] [FOLDER]
#
# The saves go to a fresh folder of their own (inside FOLDER when given, to try another file
# system), which is removed afterwards; nothing else in FOLDER is touched.
set -euo pipefail
rounds="${1:-1000}"
folder="$(realpath "$(mktemp -d "${2:-${TMPDIR:-/tmp}}/killed-saves.XXXXXX")")"
trap 'rm -rf -- "$folder"' EXIT
cd "$(dirname "$0")/.."
scripts/build >/dev/null
loop=build/bench/save_loop
target="$folder/setting.dat"
for ((round = 0; round < rounds; round++)); do
  "$loop" "$target" 30 &
  pid=$!
  sleep "0.0$((RANDOM % 90 + 10))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
done
left_before=$(find "$folder" -mindepth 1 ! -path "$target" | wc -l)
bytes_before=$(du -sb "$folder" | cut -f1)
"$loop" "$target" 1 1
left_after=$(find "$folder" -mindepth 1 ! -path "$target" | wc -l)
echo "killed saves: $rounds"
echo "left beside the file after them: $left_before entries ($bytes_before bytes in the folder)"
echo "left after the next save: $left_after entries"
[ "$left_after" -eq 0 ]
