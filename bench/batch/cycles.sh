#!/usr/bin/env bash
# Times velmoth-batch --chart --cycles (the timeline's fields too, no sheets) as chart.sh times
# --chart, over the same million people, and prints people per second.
# Usage: bench/batch/cycles.sh [BUILD_DIR]   (RUNS, REPEAT and FORMATS as for chart.sh)
set -euo pipefail
CHART_OPTIONS="--cycles ${CHART_OPTIONS:-}" exec "$(dirname "$0")/chart.sh" "$@"
