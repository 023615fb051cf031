#!/usr/bin/env bash
# CI stage: builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (the rules only, no screens, in its own build folder) and runs each
# target for a fixed time from its corpus in fuzz/corpus/NAME. A finding fails the stage; the
# input that found it is kept under the build folder and printed (it becomes a regression case:
# see README).
#
#   tools/ci/fuzz.sh                          every target for FUZZ_SECONDS (30) each
#   FUZZ_SECONDS=3600 tools/ci/fuzz.sh join_scan    one target (or several) for an hour each
#   FUZZ_JOBS=2 FUZZ_SECONDS=600 tools/ci/fuzz.sh   two fuzzing processes per target
set -euo pipefail
VELMOTH_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$VELMOTH_ROOT/tools/packages.sh"
velmoth_install_packages clang libclang-rt-14-dev
BUILD=${VELMOTH_FUZZ_BUILD_DIR:-$VELMOTH_ROOT/build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-30}
JOBS=${FUZZ_JOBS:-1}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
started=$(date +%s)
cmake -S "$VELMOTH_ROOT" -B "$BUILD" -G Ninja -DVELMOTH_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in "$VELMOTH_ROOT"/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi
# Only the fuzz targets and the libraries they link: the rest of the tree is built and tested by
# the other stages.
cmake --build "$BUILD" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
echo "fuzz: built in $(($(date +%s) - started)) s"

# New inputs go to a scratch corpus (the one in the repository is only read); the group folder
# target saves files, so its folders lie in memory where a memory file system is at hand.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/velmoth-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
findings="$BUILD/findings"
mkdir -p "$findings"
# A small quarantine: the default one (256 MB) makes every input touch fresh memory, which halves
# the speed of the group folder target.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LC_ALL=C.UTF-8

failed=()
for target in "${targets[@]}"; do
  program="$BUILD/fuzz/fuzz_$target"
  [ -x "$program" ] || { echo "fuzz: no target $target" >&2; exit 2; }
  mkdir -p "$scratch/$target" "$scratch/tmp-$target"
  echo "fuzz: $target for ${SECONDS_EACH} s"
  log="$scratch/$target.log"
  parallel=()
  [ "$JOBS" -gt 1 ] && parallel=(-jobs="$JOBS" -workers="$JOBS")
  if TMPDIR="$scratch/tmp-$target" "$program" -max_total_time="$SECONDS_EACH" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/$target-" "${parallel[@]}" \
    "$scratch/$target" "$VELMOTH_ROOT/fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs)' "$log" | tail -n 1 || true
  else
    failed+=("$target")
    tail -n 60 "$log" >&2
    for found in "$findings/$target"-*; do
      [ -f "$found" ] || continue
      echo "fuzz: input kept as $found:" >&2
      od -A d -t x1z "$found" | head -n 40 >&2
    done
  fi
done
echo "fuzz: finished in $(($(date +%s) - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} passed, 0 failed"
