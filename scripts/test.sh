#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under a virtual display.
# Arguments go to ctest (e.g. -R tst_client).
#
# SANITIZE=1 (or --sanitize as the first argument) builds with AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer into build-sanitize (light "Sanitize" build type, no benchmarks) and runs the suite
# there. Leak reports from the system libraries listed in tests/sanitizers/lsan.supp are suppressed, each
# with its reason; any report from the project's own code fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  SANITIZE=1
  shift
fi
scripts/setup.sh
if [ "${SANITIZE:-0}" = 1 ]; then
  export BUILD_DIR=${BUILD_DIR:-build-sanitize}
  export BUILD_TYPE=Sanitize
  export CMAKE_ARGS="-DCORVANE_SANITIZE=ON -DCORVANE_BUILD_BENCH=OFF -DCORVANE_PCH=ON ${CMAKE_ARGS:-}"
  supp="$PWD/tests/sanitizers"
  # The default (fast) unwinder stays: the slow one deadlocks inside the software GL driver.
  export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
  # use_tls=0: LeakSanitizer's tracer crashes reading the thread-local storage of the web engine's threads.
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0:use_tls=0:${LSAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
  # Run as the client runs, without GL integration: Mesa's driver is unloaded before LeakSanitizer reports,
  # so its leaks show up from an unknown module that no suppression can name.
  export QT_XCB_GL_INTEGRATION=none QT_QUICK_BACKEND=software
fi
scripts/build.sh
export QTWEBENGINE_DISABLE_SANDBOX=1
bus_config="$PWD/tests/support/test-session-bus.conf"
cd "${BUILD_DIR:-build}"
# -noreset: by default the X server starts over whenever its last client leaves, and a test that connects in
# that moment finds no display. The session bus is the tests' own (tests/support/test-session-bus.conf): on a
# developer's desktop neither the desktop's bus nor a portal or keyring installed there can answer a test.
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
  dbus-run-session --config-file="$bus_config" -- ctest --output-on-failure -j2 "$@"
