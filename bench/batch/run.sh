#!/usr/bin/env bash
# Times velmoth-batch --default-values over the list of 20,000 real names, repeated to a million
# names so that the start of the process does not dominate, and prints names per second.
# Usage: bench/batch/run.sh [BUILD_DIR]   (RUNS=5 REPEAT=50 FORMATS="tsv csv json" to change)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${VELMOTH_BUILD_DIR:-$root/build}}
tool=$build/src/velmoth-batch
names=${VELMOTH_NAMES:-$root/../shared/data/names.txt}
runs=${RUNS:-5}
repeat=${REPEAT:-50}
formats=${FORMATS:-tsv json}
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 1; }
[ -r "$names" ] || { echo "no $names" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for _ in $(seq "$repeat"); do cat "$names"; done >"$tmp/names.txt"
count=$(wc -l <"$tmp/names.txt")
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)

# One run: "wall user+sys" in milliseconds. The processor time is what counts on a busy machine.
time_run() {
  local out
  out=$({ /usr/bin/time -f "%e %U %S" "${pin[@]}" "$tool" --default-values --format "$1" <"$2" \
    >/dev/null; } 2>&1)
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$out"
}

echo "velmoth-batch, $(nproc) cores, $(. /etc/os-release && echo "$PRETTY_NAME")"
for format in $formats; do
  best_cpu=
  best_wall=
  for _ in $(seq "$runs"); do
    read -r wall cpu < <(time_run "$format" "$tmp/names.txt")
    { [ -z "$best_cpu" ] || [ "$cpu" -lt "$best_cpu" ]; } && best_cpu=$cpu
    { [ -z "$best_wall" ] || [ "$wall" -lt "$best_wall" ]; } && best_wall=$wall
  done
  read -r small_wall small_cpu < <(time_run "$format" "$names")
  echo "$format: $count names, best of $runs: ${best_cpu} ms processor time" \
    "($((count * 1000 / (best_cpu > 0 ? best_cpu : 1))) names/s), ${best_wall} ms wall" \
    "($((count * 1000 / (best_wall > 0 ? best_wall : 1))) names/s);" \
    "$(wc -l <"$names") names: ${small_wall} ms wall, process start included"
done
