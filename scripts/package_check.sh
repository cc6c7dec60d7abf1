#!/usr/bin/env bash
# package_check.sh -- builds the Debian package, checks it with the validators, installs it, plays the
# installed game under Xvfb with a fresh home (title, settings applied, Escape), then removes it and
# checks that nothing of it is left. Needs root (or sudo) for apt-get; BUILD_DIR defaults to build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
APP_ID=net.mugworks.poronchika
GAME=/usr/games/poronchika
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

scripts/install_packages.sh g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig-dev \
    libfreetype-dev zlib1g-dev fonts-ipafont-gothic dpkg-dev file desktop-file-utils appstream lintian \
    xvfb xdotool

WORK=$(mktemp -d "${TMPDIR:-/tmp}/poronchika-package-XXXXXX")
XVFB_PID=""
GAME_PID=""
cleanup() {
    if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "package_check: $*" >&2; exit 1; }

echo "== build the package"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
DEB=$(ls "$BUILD_DIR"/poronchika_*.deb | head -1)
echo "$DEB"

echo "== validators"
desktop-file-validate "packaging/$APP_ID.desktop"
appstreamcli validate --no-net "packaging/$APP_ID.metainfo.xml"
lintian --fail-on error "$DEB"

echo "== install"
if dpkg-query -W -f='${Status}' poronchika 2>/dev/null | grep -q "install ok installed"; then
    $SUDO apt-get remove -y -qq poronchika >/dev/null
fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$DEB" >/dev/null
dpkg -L poronchika >"$WORK/files"
$SUDO dpkg --verify poronchika || fail "the installed files differ from the package"
[ -x "$GAME" ] || fail "$GAME is not installed"
find /usr/share/poronchika /usr/games -newer "$WORK/files" >"$WORK/new-before" 2>/dev/null || true
find /usr/share/poronchika | sort >"$WORK/tree-before"

echo "== play the installed game with a fresh home"
PLAYER_HOME="$WORK/home"
mkdir -p "$PLAYER_HOME"
exec 5>"$WORK/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$WORK/display")"
(cd / && exec env -u XDG_DATA_HOME HOME="$PLAYER_HOME" SDL_AUDIODRIVER=dummy "$GAME") &
GAME_PID=$!

WINDOW=""
for _ in $(seq 100); do
    WINDOW=$(xdotool search --class poronchika 2>/dev/null | head -1) && [ -n "$WINDOW" ] && break
    sleep 0.1
done
[ -n "$WINDOW" ] || fail "no game window appeared"
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true

# The window shows the 320 x 240 screen at twice its size. Clicks at the top left skip the
# opening; the title's settings entry (260, 200) opens the settings, whose apply entry
# (104, 112) writes config.dat. Each click lands on nothing in the other scenes.
click() { xdotool mousemove --window "$WINDOW" "$(($1 * 2))" "$(($2 * 2))" click 1; sleep 0.2; }
CONFIG="$PLAYER_HOME/.local/share/poronchika/config.dat"
for _ in $(seq 60); do
    [ -f "$CONFIG" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the settings were applied"
    click 10 10
    click 260 200
    click 104 112
done
[ -f "$CONFIG" ] || fail "applying the settings wrote no $CONFIG"
echo "config.dat in the player's folder: $(cat "$CONFIG")"

xdotool key --window "$WINDOW" Escape
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
set +e
wait "$GAME_PID"
STATUS=$?
set -e
GAME_PID=""
[ "$STATUS" = 0 ] || fail "the game ended with exit code $STATUS after Escape"
echo "Escape ended the game with exit code 0"

find /usr/share/poronchika | sort >"$WORK/tree-after"
cmp -s "$WORK/tree-before" "$WORK/tree-after" || fail "files appeared in or vanished from the data folder"
find /usr/share/poronchika /usr/games -newer "$WORK/files" >"$WORK/new-after" 2>/dev/null || true
cmp -s "$WORK/new-before" "$WORK/new-after" || fail "the game changed files under the install tree"
$SUDO dpkg --verify poronchika || fail "the game changed its installed files"
echo "nothing under the install tree changed"

echo "== remove"
$SUDO apt-get remove -y -qq poronchika >/dev/null
LEFT=0
while read -r path; do
    [ -e "$path" ] || continue
    # A folder that stays must belong to another package (/usr/share/icons/hicolor and the like).
    if [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
    echo "left behind: $path" >&2
    LEFT=1
done <"$WORK/files"
[ "$LEFT" = 0 ] || fail "the removed package left files behind"
[ -f "$CONFIG" ] || fail "removing the package took the player's records"
echo "package removed, nothing left; the player's records stay"
