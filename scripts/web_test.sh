#!/usr/bin/env bash
# web_test.sh -- builds the page, the desktop's reference run, its headless replay watcher and the test's
# node packages (installing what is missing), then plays the page in headless Chromium from 127.0.0.1
# (web/test/play.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
NATIVE_DIR=${NATIVE_DIR:-build}
WEB_DIR=${WEB_DIR:-build-web}

scripts/install_packages.sh chromium
command -v npm > /dev/null || scripts/install_packages.sh nodejs npm
NATIVE_DIR=$NATIVE_DIR WEB_DIR=$WEB_DIR scripts/web.sh

cmake --build "$NATIVE_DIR" --target web_reference make_demos -j"$(nproc)"
"$NATIVE_DIR/tools/web_reference" "$WEB_DIR/reference"

# The test and its node packages run from the build folder, so the source tree holds no node_modules.
mkdir -p "$WEB_DIR/test"
cp web/test/package.json web/test/package-lock.json web/test/play.mjs "$WEB_DIR/test/"
(cd "$WEB_DIR/test" && { [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; })
REPLAY_TOOL="$(cd "$NATIVE_DIR" && pwd)/tools/make_demos" DEMO_DIR="$PWD/assets/demo" \
    node "$WEB_DIR/test/play.mjs" "$WEB_DIR/page" "$WEB_DIR/reference" "${WEB_SCREENSHOT:-}" "${WEB_SHOTS:-}"
