#!/usr/bin/env bash
# Imports client lists of 10,000, 100,000 and 1,000,000 lines with velmoth-batch --records-import
# into a new database each, and prints the time and the peak memory (maximum resident set size)
# of each import: the memory stays the same as the file grows, since the file is read a line at a
# time into one transaction. One line in four is in the Japanese calendar (昭和55年5月3日), one in
# ten thousand is refused (a day that does not exist).
# Usage: bench/records/import.sh [BUILD_DIR]   (SIZES="10000 1000000" to change)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${VELMOTH_BUILD_DIR:-$root/build}}
tool=$build/src/velmoth-batch
sizes=${SIZES:-10000 100000 1000000}
[ -x "$tool" ] || { echo "no $tool: build velmoth-batch first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "no /usr/bin/time: apt install time" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo "velmoth-batch --records-import, $(nproc) cores, $(. /etc/os-release && echo "$PRETTY_NAME")"
printf '%10s %12s %10s %14s\n' lines bytes seconds "peak memory"
for size in $sizes; do
  # Each reading differs (its digits in kana), so that no line is a person held already: every
  # line is looked up through the index and then added.
  awk -v n="$size" 'BEGIN {
    print "名前,読み,生年月日"
    split("あ い う え お か き く け こ", kana, " ")
    for (k = 0; k < n; k++) {
      reading = "やまだ"
      m = k
      do { reading = reading kana[m % 10 + 1]; m = int(m / 10) } while (m > 0)
      if (k % 10000 == 9999) date = "2023-02-30"
      else if (k % 4 == 3) date = sprintf("昭和%d年%d月%d日", 30 + k % 34, 1 + k % 12, 1 + k % 28)
      else date = sprintf("%04d-%02d-%02d", 1930 + k % 90, 1 + k % 12, 1 + k % 28)
      printf "山田花子%d,%s,%s\r\n", k, reading, date
    }
  }' >"$tmp/clients.csv"
  rm -f "$tmp/velmoth.sqlite"*
  # Status 1: the refused lines were refused, the others added.
  /usr/bin/time -o "$tmp/time.txt" -f "%e %M" "$tool" --records-import "$tmp/clients.csv" \
    --records "$tmp/velmoth.sqlite" >/dev/null 2>"$tmp/refused.txt" || [ $? -eq 1 ]
  read -r seconds kilobytes < <(tail -n 1 "$tmp/time.txt")
  printf '%10d %12d %10s %11d MB\n' "$size" "$(stat -c %s "$tmp/clients.csv")" "$seconds" \
    $((kilobytes / 1024))
done
