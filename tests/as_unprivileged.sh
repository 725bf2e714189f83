#!/usr/bin/env bash
# Runs a test program as an unprivileged user (nobody): root reads and writes every file whatever
# its mode, so the cases of a file its user may not read need someone else. Run by anyone else,
# the program runs as it is. Skips (77) where no user can be switched to or reach the program.
set -euo pipefail
if [ "$(id -u)" != 0 ]; then
  exec "$@"
fi
if ! command -v setpriv > /dev/null; then
  echo "setpriv is missing: skipped"
  exit 77
fi
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
if ! "${as_nobody[@]}" test -x "$1"; then
  echo "nobody cannot reach $1: skipped"
  exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown 65534:65534 "$home"
HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home" "${as_nobody[@]}" "$@"
