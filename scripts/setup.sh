#!/usr/bin/env bash
# setup.sh -- installs what a fresh Debian 12 machine lacks, then configures and builds.
# Sourced by play.sh and test.sh with BUILD_DIR set.
set -euo pipefail

PACKAGES=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev
          libfontconfig-dev libfreetype-dev zlib1g-dev fonts-ipafont-gothic libgtest-dev libbenchmark-dev)
"$(dirname "${BASH_SOURCE[0]}")/install_packages.sh" "${PACKAGES[@]}"

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release ${CMAKE_EXTRA_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)"
