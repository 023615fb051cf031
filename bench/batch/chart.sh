#!/usr/bin/env bash
# Times velmoth-batch --chart with the starter groups over the 20,000 real names, each given a
# birth date (every day from 1930 on, in turn; one line in four in 和暦), repeated to a million
# people, and prints people per second.
# Usage: bench/batch/chart.sh [BUILD_DIR]   (RUNS=5 REPEAT=50 FORMATS="tsv json" to change;
# CHART_OPTIONS="--cycles" adds options to every run)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${VELMOTH_BUILD_DIR:-$root/build}}
tool=$build/src/velmoth-batch
starter=$build/packaging/starter
names=${VELMOTH_NAMES:-$root/../shared/data/names.txt}
runs=${RUNS:-5}
repeat=${REPEAT:-50}
formats=${FORMATS:-tsv json}
read -r -a extra <<<"${CHART_OPTIONS:-}"
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 1; }
[ -d "$starter/ANS01" ] || { echo "no $starter: build the starter groups first" >&2; exit 1; }
[ -r "$names" ] || { echo "no $names" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# NAME<TAB>DATE: a day of 1930..2020 for each line; every fourth line in the Japanese calendar.
awk 'BEGIN { split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ") }
  { n = NR - 1; y = 1930 + n % 90; m = 1 + int(n / 90) % 12; d = 1 + int(n / 1080) % days[m]
    if (n % 4 == 3 && y >= 1990 && y <= 2018) printf "%s\tH%d.%d.%d\n", $0, y - 1988, m, d
    else printf "%s\t%04d-%02d-%02d\n", $0, y, m, d }' "$names" >"$tmp/one.txt"
for _ in $(seq "$repeat"); do cat "$tmp/one.txt"; done >"$tmp/people.txt"
count=$(wc -l <"$tmp/people.txt")
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)

# One run: "wall user+sys" in milliseconds.
time_run() {
  local out
  out=$({ /usr/bin/time -f "%e %U %S" "${pin[@]}" "$tool" --chart --groups "$starter" \
    --year 2026 "${extra[@]}" --format "$1" <"$2" >/dev/null; } 2>&1)
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$out"
}

echo "velmoth-batch --chart ${extra[*]}, $(nproc) cores, $(. /etc/os-release && echo "$PRETTY_NAME")"
for format in $formats; do
  best_cpu=
  best_wall=
  for _ in $(seq "$runs"); do
    read -r wall cpu < <(time_run "$format" "$tmp/people.txt")
    { [ -z "$best_cpu" ] || [ "$cpu" -lt "$best_cpu" ]; } && best_cpu=$cpu
    { [ -z "$best_wall" ] || [ "$wall" -lt "$best_wall" ]; } && best_wall=$wall
  done
  echo "$format: $count people, best of $runs: ${best_cpu} ms processor time" \
    "($((count * 1000 / (best_cpu > 0 ? best_cpu : 1))) people/s), ${best_wall} ms wall" \
    "($((count * 1000 / (best_wall > 0 ? best_wall : 1))) people/s)"
done
