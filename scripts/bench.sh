#!/usr/bin/env bash
# Builds one benchmark and runs it: bash scripts/bench.sh NAME [ARGS...] (NAME as in bench/README.md, e.g.
# bench_remote_signin). Without a NAME it lists them. Benchmarks that draw windows run under a virtual display.
# CI builds the benchmarks with the rest and runs none.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ $# -eq 0 ]; then
  echo "usage: bash scripts/bench.sh NAME [ARGS...]; NAME one of:"
  grep -o '^| `bench_[a-z_]*`' bench/README.md | tr -d '|` ' | sed 's/^/  /'
  exit 2
fi
name=$1
shift
[ -f "$BUILD_DIR/CMakeCache.txt" ] || bash scripts/build.sh
cmake --build "$BUILD_DIR" --target "$name" -j"$(nproc)"
case "$name" in
  bench_remote_signin|bench_accountd_load|bench_async_roundtrip) exec "$BUILD_DIR/bin/$name" "$@" ;;
  *) exec xvfb-run -a -s "-screen 0 1600x1000x24" "$BUILD_DIR/bin/$name" "$@" ;;
esac
