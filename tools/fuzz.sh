#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for SECONDS (default 60), at most
# HELVOR_FUZZ_JOBS (default 3) at a time.  Each target starts from its seeds in
# fuzz/corpus/TARGET and the inputs of fuzz/regressions/TARGET; the inputs it learns stay in
# build-fuzz/corpus/TARGET, a failing input is written to build-fuzz/findings/TARGET/.
# Prints executions per second, total executions and coverage per target, and fails when a
# target found a fault: keep that input in fuzz/regressions/TARGET once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${HELVOR_FUZZ_JOBS:-3}"
build=build-fuzz

# Without the tests, the benchmarks and Qt, the tree holds the engine and the fuzz targets.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DHELVOR_FUZZ=ON \
      -DHELVOR_QT=OFF -DHELVOR_TESTS=OFF -DHELVOR_BENCH=OFF -DHELVOR_SANITIZE=OFF -DHELVOR_WERROR=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
targets=()
for executable in "$build"/fuzz_*; do targets+=("${executable##*/fuzz_}"); done

run_target() {
  local t=$1
  local corpus="$build/corpus/$t" findings="$build/findings/$t" log="$build/logs/$t.log"
  mkdir -p "$corpus" "$findings" "$build/logs"
  local folders=("$corpus" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && folders+=("fuzz/regressions/$t")
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${folders[@]}" >"$log" 2>&1 || true
}
# The targets write and read back files at every run: in memory they need not reach a disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# AddressSanitizer's quarantine, its filling of every allocation and its deep allocation
# stacks take most of the time of a run: a small quarantine still catches a use after free.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=8:max_malloc_fill_size=0:malloc_context_size=5}"
export -f run_target
export build seconds
rm -rf "$build/findings"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}'

failed=0
printf '%-20s %12s %14s %8s %8s  %s\n' target "exec/s" executions cov ft result
for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  result=clean
  if [ -n "$(ls -A "$build/findings/$t" 2>/dev/null)" ] || grep -q '==ERROR\|deadly signal\|fuzz fault' "$log"; then
    result="FAULT (see $log and $build/findings/$t)"
    failed=1
  fi
  printf '%-20s %12s %14s %8s %8s  %s\n' "$t" "${rate:-?}" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit "$failed"
