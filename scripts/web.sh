#!/usr/bin/env bash
# web.sh -- installs what the browser build lacks, then builds the page into build-web/page/:
# index.html, the wasm and its script, the game's data (built by the native build's asset
# builder) and the Gothic cut down to the characters the game writes.
set -euo pipefail
cd "$(dirname "$0")/.."
NATIVE_DIR=${NATIVE_DIR:-build}
WEB_DIR=${WEB_DIR:-build-web}
# the one path of the font, as the game and the asset builder know it
FONT=$(sed -n 's/^const char\* const FONT_FILE = "\(.*\)";$/\1/p' platform/font_file.h)
: "${FONT:?platform/font_file.h names no FONT_FILE}"

scripts/install_packages.sh g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig-dev \
    libfreetype-dev zlib1g-dev fonts-ipafont-gothic emscripten python3-fonttools
# Debian's emscripten finds its JavaScript packages there even when another node comes first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The data: built from its text sources by the native asset builder.
if [ ! -f "$NATIVE_DIR/CMakeCache.txt" ]; then cmake -S . -B "$NATIVE_DIR" -DCMAKE_BUILD_TYPE=Release; fi
cmake --build "$NATIVE_DIR" --target assets -j"$(nproc)"

# The font: printable ASCII and every other character written in the game's sources.
mkdir -p "$WEB_DIR/font"
python3 - "$WEB_DIR/font/chars.txt" <<'PY'
import pathlib, re, sys
chars = {chr(c) for c in range(0x20, 0x7f)}
# the game's folders, as sources.cmake lists them for both builds
for folder in re.search(r"set\(GAME_FOLDERS ([^)]*)\)", pathlib.Path("sources.cmake").read_text()).group(1).split():
    for f in pathlib.Path(folder).glob("*.[ch]*"):
        chars |= {c for c in f.read_text(encoding="utf-8") if ord(c) > 0x7f}
pathlib.Path(sys.argv[1]).write_text("".join(sorted(chars)), encoding="utf-8")
PY
if [ ! -f "$WEB_DIR/font/font.woff" ] || [ "$WEB_DIR/font/chars.txt" -nt "$WEB_DIR/font/font.woff" ]; then
    /usr/bin/python3 -m fontTools.subset "$FONT" --text-file="$WEB_DIR/font/chars.txt" --flavor=woff --layout-features='' \
        --output-file="$WEB_DIR/font/font.woff"
fi
/usr/bin/python3 - "$FONT" "$WEB_DIR/font/font.json" <<'PY'
import json, sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
json.dump({"unitsPerEm": f["head"].unitsPerEm, "ascender": f["hhea"].ascent, "descender": f["hhea"].descent},
          open(sys.argv[2], "w"))
PY

emcmake cmake -S . -B "$WEB_DIR" -DCMAKE_BUILD_TYPE=Release -DPORONCHIKA_TESTS=OFF -DPORONCHIKA_BENCH=OFF \
    -DPORONCHIKA_ASSET_DIR="$PWD/$NATIVE_DIR" -DPORONCHIKA_FONT_DIR="$PWD/$WEB_DIR/font" \
    ${CCACHE_DIR:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache} > "$WEB_DIR.log" 2>&1 || { cat "$WEB_DIR.log"; exit 1; }
cmake --build "$WEB_DIR" -j"$(nproc)"
echo "The page: $WEB_DIR/page/ (serve it, e.g. python3 -m http.server -b 127.0.0.1 -d $WEB_DIR/page 8000)"
