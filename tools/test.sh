#!/usr/bin/env bash
# Installs what is missing, builds Helvor and runs every test, then builds and runs them
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --test
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# Every option is given, so that a tree configured before by tools/run.sh (tests off) or by
# hand is configured for the tests again; warnings are errors here.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELVOR_TESTS=ON -DHELVOR_BENCH=ON -DHELVOR_QT=ON \
  -DHELVOR_SANITIZE=OFF -DHELVOR_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" -LE desktop
# The windows on a real X server one at a time: each starts its own Xvfb and window
# manager, and its waits for the windows are meant for a machine not crowded by the
# other tests.
ctest --test-dir build --output-on-failure --no-tests=error -j1 -L desktop

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHELVOR_TESTS=ON -DHELVOR_BENCH=OFF -DHELVOR_QT=ON \
  -DHELVOR_SANITIZE=ON -DHELVOR_WERROR=ON
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" -LE desktop
ctest --test-dir build-asan --output-on-failure --no-tests=error -j1 -L desktop

# Every fuzz target for a few seconds: an input that newly crashes one fails the run.
tools/fuzz.sh 5
