#!/usr/bin/env bash
# play.sh -- installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
BUILD_DIR=build
CMAKE_EXTRA_ARGS="-DPORONCHIKA_TESTS=OFF -DPORONCHIKA_BENCH=OFF"
. scripts/setup.sh
exec "$BUILD_DIR/poronchika"
