#!/usr/bin/env bash
# Runs a test program as an unprivileged user when the tests run as root, for the checks that
# mean nothing to root (a file that may not be written); anyone else runs it as it is. ./test
# names the user in VELMOTH_TEST_USER.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
user=${VELMOTH_TEST_USER:-}
if [ -z "$user" ]; then
  echo "running as root without VELMOTH_TEST_USER (./test sets it): not run" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chown "$user" "$work"
runuser -u "$user" -- env HOME="$work" TMPDIR="$work" "$@"
