#!/usr/bin/env bash
# Times velmoth-batch --spelling over a million names written in kana: the readings of the name
# dictionary of mecab-ipadic (surname and given name, katakana and hiragana alternating), so
# that every name is spelled before it counts. Prints names per second for each style.
# Usage: bench/batch/spelling.sh [BUILD_DIR]   (RUNS=5 COUNT=1000000 STYLES="passport oh long")
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${VELMOTH_BUILD_DIR:-$root/build}}
tool=$build/src/velmoth-batch
dictionary=/usr/share/mecab/dic/ipadic/Noun.name.csv
runs=${RUNS:-5}
count=${COUNT:-1000000}
styles=${STYLES:-passport oh long}
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 1; }
[ -r "$dictionary" ] || { echo "no $dictionary: apt install mecab-ipadic" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
iconv -f EUC-JP -t UTF-8 "$dictionary" | awk -F, -v count="$count" '
  $8 == "姓" { surnames[ns++] = $12 }
  $8 == "名" { given[ng++] = $12 }
  END {
    for (i = 0; i < count; i++) {
      name = surnames[(i * 7919) % ns] " " given[(i * 104729) % ng]
      print name
    }
  }' >"$tmp/katakana.txt"
# Every other name in hiragana: katakana U+30A1..U+30F6 are 0x60 above their hiragana.
python3 - "$tmp/katakana.txt" "$tmp/names.txt" <<'PY'
import sys
with open(sys.argv[1], encoding="utf-8") as src, open(sys.argv[2], "w", encoding="utf-8") as out:
    for i, line in enumerate(src):
        if i % 2:
            line = "".join(chr(ord(c) - 0x60) if "\u30a1" <= c <= "\u30f6" else c for c in line)
        out.write(line)
PY
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)

echo "velmoth-batch --spelling, $(nproc) cores, $(. /etc/os-release && echo "$PRETTY_NAME")"
echo "sample: $(head -2 "$tmp/names.txt" | tr '\n' ' ')"
for style in none $styles; do
  option=(--spelling "$style")
  [ "$style" = none ] && option=()
  best=
  for _ in $(seq "$runs"); do
    out=$({ /usr/bin/time -f "%U %S" "${pin[@]}" "$tool" --default-values "${option[@]}" \
      <"$tmp/names.txt" >/dev/null; } 2>&1)
    cpu=$(awk '{ printf "%d\n", ($1 + $2) * 1000 }' <<<"$out")
    { [ -z "$best" ] || [ "$cpu" -lt "$best" ]; } && best=$cpu
  done
  echo "$style: $count kana names, best of $runs: ${best} ms processor time" \
    "($((count * 1000 / (best > 0 ? best : 1))) names/s)"
done
