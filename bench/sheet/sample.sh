#!/usr/bin/env bash
# The README's picture of a reading sheet: writes a sample group, the sheet of "Hanako Yamada"
# with velmoth-batch --reading (the program's own sheet), and renders its first page.
#   bench/sheet/sample.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(readlink -f "${1:-$ROOT/build}")
OUT=$(readlink -f "${2:-$ROOT/docs}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD/bench/sheet/velmoth-sample-group" "$WORK/app"
"$BUILD/src/velmoth-batch" --groups "$WORK/app" --group 1 --reading "$WORK/sheets" \
  "Hanako Yamada" >/dev/null
pdftoppm -r 80 -f 1 -l 1 -singlefile -png "$WORK/sheets/Hanako Yamada_鑑定書_$(date +%F).pdf" "$OUT/velmoth-sheet"
echo "$OUT/velmoth-sheet.png"
