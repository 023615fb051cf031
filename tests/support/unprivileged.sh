#!/usr/bin/env bash
# Runs a test program as an unprivileged user when the tests run as root, for the checks that
# mean nothing to root (a file that may not be written); anyone else runs it as it is. ./test
# names the user in VELMOTH_TEST_USER. The program runs as a copy in a temporary folder of that
# user's, since the checkout may lie where the user cannot enter (a home or a folder made by
# mktemp -d, both 0700).
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
user=${VELMOTH_TEST_USER:-}
if [ -z "$user" ]; then
  echo "running as root without VELMOTH_TEST_USER (./test sets it): not run" >&2
  exit 77
fi
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/"
chown -R "$user" "$work"
copy="$work/$(basename "$program")"
cd "$work"
runuser -u "$user" -- test -x "$copy" || {
  echo "the test user $user cannot reach $work (TMPDIR=${TMPDIR:-})" >&2
  exit 1
}
runuser -u "$user" -- env HOME="$work" TMPDIR="$work" "$copy" "$@"
