#!/usr/bin/env bash
# setup.sh -- installs what a fresh Debian 12 machine lacks, then configures and builds.
# Sourced by play.sh and test.sh with BUILD_DIR set.
set -euo pipefail

PACKAGES=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev
          libfontconfig-dev libfreetype-dev fonts-ipafont-gothic libgtest-dev libbenchmark-dev)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release ${CMAKE_EXTRA_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)"
