#!/usr/bin/env bash
# The end-to-end scripts' library says why a script failed, also when the script itself says
# nothing: each case is a small script that fails in its own way, run under the library as an
# end-to-end script runs; its error output must name the cause.
#
#   bash tests/e2e/checks/lib_says_why.sh build/src/velmoth
set -euo pipefail
lib=$(cd "$(dirname "$0")/.." && pwd)/lib.sh
program=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# case NAME EXPECTED_TEXT BODY...: BODY runs after e2e_init; the script must fail and its error
# output must hold EXPECTED_TEXT.
case_() {
  local name=$1 expected=$2 args=$3
  shift 3
  {
    echo 'set -euo pipefail'
    echo ". '$lib'"
    echo "e2e_init $args"
    printf '%s\n' "$@"
  } >"$work/case.sh"
  local status=0
  bash "$work/case.sh" "$program" >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" -eq 0 ] || ! grep -qF -- "$expected" "$work/err"; then
    echo "FAIL: $name: status $status, error output:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}

case_ "a command that fails under set -e" 'case.sh:4: grep -q needle /dev/null' '"$@"' \
  'grep -q needle /dev/null'
case_ "a failure inside a function" 'case.sh:4: [ -e /nonexistent ]' '"$@"' \
  'look() { [ -e /nonexistent ]; }' 'look'
case_ "e2e_fail" 'FAIL: the box is empty' '"$@"' 'e2e_fail "the box is empty"'
case_ "a program that cannot be reached" "cannot run the program $work/none" "'$work/none'"
case_ "a group writer that cannot be reached" "cannot run the group writer $work/none" \
  "\"\$1\" '$work/none'"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
