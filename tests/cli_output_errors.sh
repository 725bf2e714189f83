#!/usr/bin/env bash
# tallymint-cli.exe's standard output failing under Wine, as it fails on Windows: a full disk is
# named in the system's words (never a bare input/output error), and a reader that has gone
# ends the run quietly with the write failure's status, as on Linux with SIGPIPE ignored.
#   cli_output_errors.sh TALLYMINT_CLI_EXE WINE_RUN WINE_PREFIX
set -uo pipefail
cli=$(realpath "$1")
wine_run=$(realpath "$2")
prefix=$(realpath -m "$3")
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for args in "--count 3" "--summary" "--help" "--count 100000 --sub-addresses 20"; do
  # shellcheck disable=SC2086 # the arguments are words
  "$wine_run" "$prefix" "$cli" $args >/dev/full 2>"$err"
  status=$?
  message=$(tr -d '\r' <"$err")
  [ "$status" = 5 ] || fail "$args into a full disk: status $status"
  case "$message" in
    "tallymint-cli: write error: "*[Ii]nput/output*) fail "$args: a full disk as '$message'" ;;
    "tallymint-cli: write error: "?*) ;;
    *) fail "$args into a full disk said '$message'" ;;
  esac
done
for bytes in 0 10 5000000; do
  "$wine_run" "$prefix" "$cli" --count 1000000 --sub-addresses 50 2>"$err" | head -c "$bytes" >/dev/null
  status=${PIPESTATUS[0]}
  [ "$status" = 5 ] || fail "a reader gone after $bytes bytes: status $status"
  [ -s "$err" ] && fail "a reader gone after $bytes bytes: '$(tr -d '\r' <"$err")'"
done
[ $failed = 0 ] && echo "passed"
exit $failed
