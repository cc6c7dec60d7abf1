#!/usr/bin/env bash
# window_cost.sh -- what the running game costs in a real X server with no GPU (Xvfb, software GL).
#   scripts/window_cost.sh [GAME]      GAME defaults to build/poronchika (built with its data beside it)
# For the 2x window and for full screen (under openbox) it starts the game in a copy of its folder
# with a fresh config.dat and no sound device, waits WARM_SECONDS, then measures over MEASURE_SECONDS:
# the share of one core taken by the game's process (all its threads), its peak resident memory,
# and how many windows it made while starting (more than one is a flash).
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=$(readlink -f "${1:-build/poronchika}")
WARM_SECONDS=2
MEASURE_SECONDS=8
WINDOW_TITLE="ポロンチカ"
[ -x "$GAME" ] || { echo "no game at $GAME: build it first" >&2; exit 2; }
scripts/install_packages.sh xvfb openbox x11-utils

GAME_DIR=$(dirname "$GAME")
HZ=$(getconf CLK_TCK)
WORK="" XVFB_PID="" WM_PID="" GAME_PID=""
stop_all() {
    for pid in "$GAME_PID" "$WM_PID" "$XVFB_PID"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    done
    GAME_PID="" WM_PID="" XVFB_PID=""
    if [ -n "$WORK" ]; then rm -rf "$WORK"; WORK=""; fi
}
trap stop_all EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }   # user + system time of the process

# mode: the config's screen mode (1: the 2x window, 3: full screen)
measure() {
    local mode=$1 label=$2
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/poronchika-cost-XXXXXX")
    cp "$GAME" "$WORK/"
    for d in image sound music stage; do cp -r "$GAME_DIR/$d" "$WORK/"; done
    printf '%s' "$mode,0,0,2,1" > "$WORK/config.dat"
    local display=":$((300 + RANDOM % 300))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    sleep 0.8
    if [ "$mode" = 3 ]; then
        DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
        WM_PID=$!
        sleep 0.8
    fi
    (cd / && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$WORK/$(basename "$GAME")") >/dev/null 2>&1 &
    GAME_PID=$!
    local ids="" polls=$((WARM_SECONDS * 20))
    for _ in $(seq 1 "$polls"); do   # every window the game shows while it starts
        ids="$ids $(DISPLAY=$display xwininfo -root -tree 2>/dev/null | awk -v t="\"$WINDOW_TITLE\":" '$2 == t {print $1}')"
        sleep 0.05
    done
    local windows
    windows=$(echo $ids | tr ' ' '\n' | sort -u | grep -c . || true)
    if kill -0 "$GAME_PID" 2>/dev/null; then
        local t0 t1 rss
        t0=$(cpu_ticks "$GAME_PID")
        sleep "$MEASURE_SECONDS"
        t1=$(cpu_ticks "$GAME_PID")
        rss=$(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$GAME_PID/status")
        echo "$label: CPU $(((t1 - t0) * 100 / (MEASURE_SECONDS * HZ)))% of a core, peak resident ${rss} MB, windows made: $windows"
    else
        echo "$label: the game did not keep running"
    fi
    stop_all
}

measure 1 "2x window"
measure 3 "full screen"
