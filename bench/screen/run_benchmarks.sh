#!/usr/bin/env bash
# Screen benchmarks under Xvfb (not part of ./test):
#  1. pacing: processor time and per-character pause of a 200-character Calculate on the real
#     window (bench_calculate);
#  2. start-up: time from process start to the main window shown and painted, and peak memory,
#     for the program's own start-up (bench_startup real, the same Program::Main as velmoth)
#     and for a bare Qt window with BARE_WIDGETS plain widgets (bench_startup bare N, 100 unless
#     set), median of RUNS, the runs alternating;
#  3. peak memory of the real velmoth executable itself (GNU time), as a cross-check.
#   bench/screen/run_benchmarks.sh [BUILD_DIR] [RUNS] [all|startup]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(readlink -f "${1:-$ROOT/build}")
RUNS=${2:-7}
if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
  BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$0" "$BUILD" "$RUNS" "${3:-all}"
fi
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$work"' EXIT

if [ "${3:-all}" != startup ]; then
  echo "== Pacing: Calculate on 200 characters, 3 runs"
  "$BUILD/bench/screen/bench_calculate" 200 3
fi

probe() { # mode... -> "startup_ms peak_kib widgets"
  local start line shown
  start=$(date +%s%N)
  line=$("$BUILD/bench/screen/bench_startup" "$@")
  shown=$(sed -n 's/.*shown_ns=\([0-9]*\).*/\1/p' <<<"$line")
  echo "$(((shown - start) / 1000)) $(sed -n 's/.*peak_kib=\([0-9]*\).*/\1/p' <<<"$line") $(sed -n 's/.*widgets=\([0-9]*\).*/\1/p' <<<"$line")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$BUILD/bench/screen/bench_startup" real >/dev/null # warm the file cache
widgets=$(probe real | cut -d' ' -f3)
bare_widgets=${BARE_WIDGETS:-100}
# Alternating, so that whatever else the machine does weighs on both alike.
for _ in $(seq "$RUNS"); do
  probe real >>"$work/real"
  probe bare "$bare_widgets" >>"$work/bare"
done

real_ms=$(cut -d' ' -f1 "$work/real" | median)
bare_ms=$(cut -d' ' -f1 "$work/bare" | median)
real_kib=$(cut -d' ' -f2 "$work/real" | median)
bare_kib=$(cut -d' ' -f2 "$work/bare" | median)
echo
echo "== Start-up, median of $RUNS runs: velmoth ($widgets widgets at start), a bare window ($bare_widgets widgets)"
printf '%-24s %13s %11s %7s\n' "" "velmoth" "bare" "ratio"
awk -v rm="$real_ms" -v bm="$bare_ms" -v rk="$real_kib" -v bk="$bare_kib" 'BEGIN {
  printf "%-24s %10.1f ms %8.1f ms %7.2f\n", "process start to shown", rm / 1000, bm / 1000, rm / bm
  printf "%-24s %9.1f MiB %7.1f MiB %7.2f\n", "peak memory", rk / 1024, bk / 1024, rk / bk
}'

# The real executable, in a folder of its own, ended once its window is there.
mkdir "$work/app"
cp "$BUILD/src/velmoth" "$BUILD/src/velmoth-portable.txt" "$work/app/"
(cd "$work/app" && exec /usr/bin/time -f '%M' -o "$work/time" ./velmoth) &
timer=$!
for _ in $(seq 200); do
  xdotool search --onlyvisible --name 'ヴェルモス' >/dev/null 2>&1 && break
  sleep 0.05
done
sleep 0.3
child=$(pgrep -P "$timer" || true)
[ -z "$child" ] || kill "$child"
wait "$timer" 2>/dev/null || true
echo
echo "velmoth executable peak memory: $(($(tail -n 1 "$work/time") / 1024)) MiB"
