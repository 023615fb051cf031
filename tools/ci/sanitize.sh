#!/usr/bin/env bash
# CI stage: the whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own; any finding fails the test that meets it. The two long stress runs
# are shorter here (the sanitizers slow every step): 30 kills, a 20 s click storm without the
# settings panel.
set -euo pipefail
VELMOTH_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$VELMOTH_ROOT/tools/packages.sh"
velmoth_install_packages
BUILD=${VELMOTH_SANITIZE_BUILD_DIR:-$VELMOTH_ROOT/build-sanitize}
# -O1 and line tables only: a quicker build, and stack traces still name the lines.
velmoth_build "$BUILD" -DVELMOTH_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$VELMOTH_ROOT/tools/ci/lsan.supp:print_suppressions=0}
export VELMOTH_KILLS=${VELMOTH_KILLS:-30} E2E_STORM_SECONDS=${E2E_STORM_SECONDS:-20}
# The sanitized storm leaves the settings panel out: several times slower, on a busy machine the
# panel and its question can come so late that the storm loses track of them (the panel has its
# own sanitized tests and end-to-end run).
export E2E_STORM_SETTINGS=${E2E_STORM_SETTINGS:-0}
export QT_QPA_PLATFORM=offscreen
# Qt's Wayland plugin loads the EGL buffer integration (Mesa) and unloads it at the end; an
# allocation of its one-time set-up then belongs to no module LeakSanitizer can name, so no
# suppression can match it. The windows draw into shared memory in any case.
export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
velmoth_run_tests "$BUILD" "$(nproc)" "$@"
