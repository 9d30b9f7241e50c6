#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, runs each for SECONDS (20 unless
# told) and reports the executions and findings of each. Exits 1 on any finding.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   scripts/fuzz.sh 14400              every target for four hours
#   scripts/fuzz.sh 600 labelfile csv  two of them for ten minutes
# Targets run side by side, TAVORI_JOBS (or all cores) at a time, built in
# TAVORI_FUZZ_BUILD (build-fuzz unless told). What each run
# learns is kept in build-fuzz/corpus/TARGET and taken up by the next run; a
# finding of the last run is in build-fuzz/findings/TARGET/ (crash-…, timeout-…,
# leak-…); replay one with: build-fuzz/tests/fuzz/fuzz_TARGET FILE
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
shift || true
jobs="${TAVORI_JOBS:-$(nproc)}"
build="${TAVORI_FUZZ_BUILD:-$here/build-fuzz}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAVORI_FUZZ=ON -DTAVORI_TESTS=OFF >/dev/null
cmake --build "$build" --target tavori_fuzz --parallel "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$here"/tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    targets+=("${n#fuzz_}")
  done
fi

export QT_QPA_PLATFORM=offscreen
# The fuzzer checks each input for leaks as it runs. LeakSanitizer's own check
# at exit stops the world while Qt's libraries are being unloaded, and its
# tracer then crashes: that would be a finding of no input, so it is left out.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:leak_check_at_exit=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/logs"

run() {
  local t="$1"
  rm -rf "$build/findings/$t"
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  local status=0
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    "$build/corpus/$t" "$here/tests/fuzz/corpus/$t" >"$build/logs/$t.log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$t.status"
}

for t in "${targets[@]}"; do
  [ -x "$build/tests/fuzz/fuzz_$t" ] || { echo "no fuzz target \"$t\"" >&2; exit 2; }
  rm -f "$build/logs/$t.status"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$t" &
done
wait

failed=0
printf '%-12s %12s %10s %9s %9s\n' target executions per-second corpus findings
for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  corpus="$(find "$build/corpus/$t" -type f | wc -l)"
  found="$(find "$build/findings/$t" -type f | wc -l)"
  status="$(cat "$build/logs/$t.status" 2>/dev/null || echo 1)"
  printf '%-12s %12s %10s %9s %9s\n' "$t" "${execs:-?}" "${rate:-?}" "$corpus" "$found"
  if [ "$status" != 0 ] || [ "$found" != 0 ]; then
    failed=1
    echo "fuzz_$t: a finding (exit $status); see $log and $build/findings/$t/" >&2
    grep -E 'FINDING|ERROR: |runtime error|SUMMARY' "$log" | head -5 >&2 || true
  fi
done
exit "$failed"
