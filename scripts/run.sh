#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client on its embedded local account service.
# Extra arguments go to the client (see `corvane-client --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/bin/corvane-client" "$@"
