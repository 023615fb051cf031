#!/usr/bin/env bash
# The reading sheet's limits, measured: the time and peak memory of velmoth-batch --reading for
# one name of 100,000, 400,000 and 1,000,000 characters (a list given as one line), and for a
# meaning of 400,000 short lines (a 2.4 MB group file). Figures for the README; never run by
# ./test.
#   bench/sheet/limits.sh [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(readlink -f "${1:-$ROOT/build}")
BATCH=$BUILD/src/velmoth-batch
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# measure WHAT COMMAND...: wall time, processor time and peak memory of one run.
measure() {
  local what=$1
  shift
  /usr/bin/time -f "$what: %e s wall, %U s user, %M KB peak" "$@" >/dev/null 2>"$WORK/time" ||
    { cat "$WORK/time" >&2; exit 1; }
  tail -n 1 "$WORK/time"
  local pages
  pages=$(pdfinfo "$WORK"/sheets/*.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }')
  echo "  pages: $pages"
  rm -rf "$WORK/sheets"
}

for length in 100000 400000 1000000; do
  head -c "$length" /dev/zero | tr '\0' 'A' >"$WORK/name"
  echo >>"$WORK/name"
  measure "name of $length characters" "$BATCH" --default-values --reading "$WORK/sheets" \
    <"$WORK/name"
done

"$BUILD/bench/sheet/velmoth-sample-group" "$WORK/app" 400000
echo "group file: $(stat -c %s "$WORK/app/ANS01/ANSWER1.DAT") bytes"
measure "meaning of 400,000 lines" "$BATCH" --groups "$WORK/app" --group 1 \
  --reading "$WORK/sheets" "Hanako Yamada"
