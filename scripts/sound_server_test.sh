#!/usr/bin/env bash
# sound_server_test.sh -- the desktop game's sound through a real sound server that goes away and comes
# back: a private pulseaudio with a null sink, killed while the game plays under Xvfb and started again.
# The game must log the loss and the return, and its stream must reach the new server.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
scripts/install_packages.sh pulseaudio pulseaudio-utils xvfb
[ -x "$BUILD/poronchika" ] || { echo "build the game first (./test.sh)"; exit 1; }

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work/pulse HOME=$work
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

start_server() {
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --disable-shm \
        -L "module-native-protocol-unix" -L "module-null-sink sink_name=out" > "$work/pulse.log" 2>&1 &
    server=$!
    for _ in $(seq 50); do pactl info > /dev/null 2>&1 && return; sleep 0.1; done
    echo "the sound server did not start"; cat "$work/pulse.log"; exit 1
}
# The game's stream on the server, waited for up to the given seconds.
stream_within() {
    for _ in $(seq $(($1 * 10))); do [ -n "$(pactl list short sink-inputs 2> /dev/null)" ] && return 0; sleep 0.1; done
    return 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" > /dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")
start_server
cp -r "$BUILD/poronchika" "$BUILD/image" "$BUILD/sound" "$BUILD/music" "$BUILD/stage" "$work/"
DISPLAY=$display SDL_AUDIODRIVER=pulseaudio "$work/poronchika" 2> "$work/game.log" &
game=$!
pids+=($game)
fail=0
stream_within 10 || { echo "FAIL the game's stream never reached the server"; fail=1; }
kill -9 "$server"; wait "$server" 2> /dev/null || true
sleep 3
start_server
pids+=($server)
stream_within 10 || { echo "FAIL the game's stream did not come back to the restarted server"; fail=1; }
kill -0 "$game" 2> /dev/null || { echo "FAIL the game ended"; fail=1; }
lost=$(grep -c "sound: the output device is gone" "$work/game.log" || true)
back=$(grep -c "sound: the output device is back" "$work/game.log" || true)
[ "$lost" = 1 ] && [ "$back" = 1 ] || { echo "FAIL logged $lost losses and $back returns (1 each)"; fail=1; }
cat "$work/game.log"
[ $fail = 0 ] && echo "ok   the sound came back after the server was killed and started again"
exit $fail
