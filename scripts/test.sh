#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QTWEBENGINE_DISABLE_SANDBOX=1
cd "${BUILD_DIR:-build}"
xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure -j2 "$@"
