#!/usr/bin/env bash
# fuzz.sh -- builds the libFuzzer targets with clang into build-fuzz and runs each for a bounded
# time (FUZZ_SECONDS, 60 by default), starting from the seeds in fuzz/corpus/<name>/.
# Seeds are text; binary seeds are kept base64-encoded as *.b64 and decoded here.
# FUZZ_TARGETS="config bmp" runs only those. Any crash, leak, timeout or failed check fails the run;
# the input that caused it is left in build-fuzz/artifacts/.
# Memory is capped by what a run really uses (2 GB), not by what it reserves: SDL's WAV reader
# reserves the length a data chunk declares (up to 4 GB) and touches only the bytes the file holds.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
BUILD_DIR=build-fuzz

PACKAGES=(clang libclang-rt-14-dev cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libfreetype-dev
          libfontconfig-dev)
"$(dirname "${BASH_SOURCE[0]}")/install_packages.sh" "${PACKAGES[@]}"

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPORONCHIKA_FUZZ=ON -DPORONCHIKA_TESTS=OFF -DPORONCHIKA_BENCH=OFF
cmake --build "$BUILD_DIR" -j"$(nproc)"

targets=(${FUZZ_TARGETS:-$(cd fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')})
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$BUILD_DIR/artifacts"
failed=()
summary=()
for t in "${targets[@]}"; do
    corpus="$BUILD_DIR/corpus/$t"   # grows from run to run; the seeds are copied in each time
    mkdir -p "$corpus"
    if [ -d "fuzz/corpus/$t" ]; then
        for s in fuzz/corpus/"$t"/*; do
            [ -f "$s" ] || continue
            case "$s" in
                *.b64) base64 -d "$s" > "$corpus/seed-$(basename "$s" .b64)" ;;
                *) cp "$s" "$corpus/seed-$(basename "$s")" ;;
            esac
        done
    fi
    # The game's own files are seeds too: the stage maps and tunes as written, the pictures
    # and sounds as the asset builder made them.
    case "$t" in
        stage) assets=(assets/stage/*.csv) ;;
        tune) assets=(assets/music/*.pttune) ;;
        bmp) assets=("$BUILD_DIR"/image/*.bmp) ;;
        wav) assets=("$BUILD_DIR"/sound/*.wav) ;;
        replay) assets=(assets/demo/*.replay) ;;
        *) assets=() ;;
    esac
    # Scripts of the autoplayer's runs (built by test.sh in build/) start the game deep in play.
    if [ "$t" = game ] && [ -x build/tools/autoplay ]; then
        build/tools/autoplay --seeds "$corpus"
    fi
    # A game script is 6 bytes a frame: room for the 6,000 frames the target plays at most.
    max_len=4096
    if [ "$t" = game ]; then max_len=$((1 + 6 * 6000)); fi
    if [ "$t" = replay ]; then max_len=8192; fi # the demos, the boss stage's the longest
    for s in "${assets[@]}"; do
        if [ -f "$s" ]; then cp "$s" "$corpus/asset-$(basename "$s")"; fi
    done
    log="$BUILD_DIR/fuzz_$t.log"
    echo "== fuzz_$t for ${FUZZ_SECONDS}s"
    if "$BUILD_DIR/fuzz/fuzz_$t" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=4352 \
        -max_len=$max_len -print_final_stats=1 -artifact_prefix="$BUILD_DIR/artifacts/$t-" "$corpus" > "$log" 2>&1; then
        result=ok
    else
        result=FAILED
        failed+=("$t")
        grep -E "ERROR|fuzz check failed|runtime error|SUMMARY|Test unit written" "$log" | head -20 || true
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    size=$(ls "$corpus" | wc -l)
    summary+=("$(printf '%-10s %-7s %10s runs  %5s inputs in corpus' "$t" "$result" "${runs:-?}" "$size")")
done
echo "== fuzz summary (${FUZZ_SECONDS}s each)"
printf '%s\n' "${summary[@]}"
if ((${#failed[@]})); then
    echo "fuzz targets failed: ${failed[*]} (logs in $BUILD_DIR/fuzz_<name>.log)"
    exit 1
fi
