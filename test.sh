#!/usr/bin/env bash
# test.sh -- installs what is missing, builds the game and its tests and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
BUILD_DIR=build
CMAKE_EXTRA_ARGS="-DPORONCHIKA_TESTS=ON -DPORONCHIKA_BENCH=ON"
. scripts/setup.sh
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
