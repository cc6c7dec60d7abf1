#!/usr/bin/env bash
# sanitize.sh -- builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan and runs every test; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-asan
CMAKE_EXTRA_ARGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORONCHIKA_SANITIZE=ON -DPORONCHIKA_TESTS=ON -DPORONCHIKA_BENCH=OFF"
. scripts/setup.sh

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The stage panel plays hundreds of stages to measure the difficulty curve: the same game code the
# autoplayer's stage tests already run here, and far past the time limit under the sanitizers.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" -E '^StageCurve\.'
