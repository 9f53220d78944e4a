#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang with ASan and UBSan) and runs every one of them.
#
#   scripts/fuzz.sh [seconds]     fuzz each target for `seconds` (default 60)
#   scripts/fuzz.sh --ci [runs]   replay every input of each corpus, then a bounded run of `runs`
#                                 executions per target (default 20000; account_call: 1000000)
#
# Variables: FUZZ_TARGETS="scheme_link log_format" limits the targets; FUZZ_RUNS=N stops each run after N
# executions instead of after a time; FUZZ_MERGE=1 adds the new inputs that reach new code to
# fuzz/corpus/<target>; FUZZ_BUILD_DIR (default build-fuzz).
#
# New inputs go to $FUZZ_BUILD_DIR/corpus/<target>; fuzz/corpus/<target> holds the seeds. An input that
# crashes, hangs, leaks or trips a sanitizer is copied into fuzz/corpus/<target> (kept there once fixed,
# so that every later run replays it) and the script exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
B=${FUZZ_BUILD_DIR:-build-fuzz}
mode=time
seconds=60
runs=20000
if [ "${1:-}" = "--ci" ]; then
  mode=ci
  runs=${2:-20000}
elif [ -n "${1:-}" ]; then
  seconds=$1
fi

CXX_FUZZ=$(command -v clang++-14 || command -v clang++ || true)
CC_FUZZ=$(command -v clang-14 || command -v clang || true)
if [ -z "$CXX_FUZZ" ]; then
  echo "clang is missing: run scripts/setup.sh" >&2
  exit 1
fi
if [ ! -f "$B/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=$CC_FUZZ CXX=$CXX_FUZZ cmake -S fuzz -B "$B" "${generator[@]}" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake --build "$B" -j"$(nproc)"

targets=${FUZZ_TARGETS:-$(cd fuzz/corpus && ls)}
# The bounded CI run of a target that needs more than the rest: every call the account service takes from the
# network goes through account_call, which has to pass a million inputs.
declare -A ci_runs=([account_call]=1000000)
# Report every leak and UB as a failure; keep the default (fast) unwinder.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Only leaks inside Qt are suppressed; fuzz/lsan.supp says why.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/fuzz/lsan.supp:print_suppressions=0}
# Qt's own messages (none expected) would only flood the output.
export QT_LOGGING_RULES="*=false"

dict_for() {
  local t=$1 out="$B/dict/$1.dict"
  mkdir -p "$B/dict"
  : > "$out"
  [ -f "fuzz/dict/$t.dict" ] && cat "fuzz/dict/$t.dict" >> "$out"
  case $t in
    account_record|config_file|calling_codes|robot_message) cat fuzz/dict/json.dict >> "$out" ;;
  esac
  echo "$out"
}

# Copies what a failed run left behind into the target's corpus.
keep_findings() {
  local t=$1 found=0 f
  for f in "$B/artifacts/$t/"*; do
    [ -e "$f" ] || continue
    cp "$f" "fuzz/corpus/$t/$(basename "$f")"
    echo "   kept $(basename "$f") in fuzz/corpus/$t" >&2
    rm -f "$f"
    found=1
  done
  return $found
}

failed=()
printf '%-16s %10s %8s %8s %10s %8s\n' target executions cov ft corpus seconds
for t in $targets; do
  bin="$B/bin/fuzz_$t"
  [ -x "$bin" ] || { echo "no target fuzz_$t" >&2; failed+=("$t"); continue; }
  mkdir -p "$B/corpus/$t" "$B/artifacts/$t" "$B/logs"
  log="$B/logs/$t.log"
  common=(-artifact_prefix="$B/artifacts/$t/" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1)
  # libFuzzer refuses an empty dictionary: a target without one runs without.
  dict=$(dict_for "$t")
  [ -s "$dict" ] && common+=(-dict="$dict")
  start=$(date +%s)
  status=0
  if [ "$mode" = ci ]; then
    # Every stored input once (earlier crashes included), then a bounded run from the corpus.
    find "fuzz/corpus/$t" -type f -print0 | xargs -0 "$bin" "${common[@]}" >"$log" 2>&1 || status=$?
    if [ $status -eq 0 ]; then
      "$bin" "${common[@]}" -runs="${ci_runs[$t]:-$runs}" -seed=1 "$B/corpus/$t" "fuzz/corpus/$t" >>"$log" 2>&1 \
        || status=$?
    fi
  else
    limit=(-max_total_time="$seconds")
    [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
    "$bin" "${common[@]}" "${limit[@]}" "$B/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  fi
  elapsed=$(( $(date +%s) - start ))
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  corp=$(grep -o 'corp: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  printf '%-16s %10s %8s %8s %10s %8s\n' "$t" "${execs:--}" "${cov:--}" "${ft:--}" "${corp:--}" "$elapsed"
  if [ $status -ne 0 ] || ! keep_findings "$t"; then
    echo "!! fuzz_$t failed (exit $status); log: $log" >&2
    grep -E 'ERROR: |SUMMARY: |runtime error' "$log" | head -5 >&2 || true
    keep_findings "$t" || true
    failed+=("$t")
  elif [ "${FUZZ_MERGE:-0}" = 1 ]; then
    "$bin" -merge=1 -max_len=4096 "fuzz/corpus/$t" "$B/corpus/$t" >>"$log" 2>&1
  fi
done

count=$(wc -w <<<"$targets")
echo "fuzz: $(( count - ${#failed[@]} )) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings or failures in: ${failed[*]}" >&2
  exit 1
fi
