#!/usr/bin/env bash
# How busy the game keeps the processor in a real window on a virtual X server (Xvfb, which has no
# GPU): at the title page after the opening, and in play on a 6x6 level (the tutorial read, no
# finger down), each over SECONDS of real time, as cores kept busy; then the peak resident memory.
# The title is known by comparing the window with the headless title page (velmora_touchgen), and
# the level is reached by clicking where the player pressed in the headless journey to it.
# Usage: bash scripts/window-cpu.sh GAME TOUCHGEN XDRIVE OUT_DIR [SECONDS [GAME OPTIONS...]]
# e.g. `... out 10 --window-drawing accelerated` to compare the two ways of drawing a window.
set -euo pipefail
if [ $# -lt 4 ]; then
    echo "usage: bash scripts/window-cpu.sh GAME TOUCHGEN XDRIVE OUT_DIR [SECONDS [OPTIONS...]]" >&2
    exit 2
fi
game=$1
touchgen=$2
xdrive=$3
out=$4
seconds=${5:-10}
shift $(($# < 5 ? $# : 5))
width=800
height=1232
screen=${width}x${height}
mkdir -p "$out"
fail() {
    echo "window-cpu: $*; see $out" >&2
    exit 1
}
# shellcheck source=scripts/virtual-x.sh
source "$(dirname "$0")/virtual-x.sh"

# The title as the headless game shows it, and the presses that lead to a level in play.
export SDL_AUDIODRIVER=dummy
SDL_VIDEODRIVER=dummy "$touchgen" title "$out/title.touch" --data-dir "$work/title" \
    --screen "$screen" --screenshot "$out/title.png" >"$out/title.log" 2>&1 ||
    fail "the headless title page could not be made"
SDL_VIDEODRIVER=dummy "$touchgen" level-in-play "$out/level.touch" --data-dir "$work/level" \
    --screen "$screen" >"$out/level.log" 2>&1 || fail "the headless journey to a level failed"
# Every tap after Skip, as "X Y".
mapfile -t taps < <(awk '/^# tap / && $3 != "Skip" { getline; print $3, $4 }' "$out/level.touch")
[ "${#taps[@]}" -ge 3 ] || fail "no taps to a level in level.touch"

start_virtual_x "$screen" "$out/xvfb.log"

mkdir -p "$work/data"
SDL_VIDEODRIVER=x11 "$game" --data-dir "$work/data" --screen "$screen" "$@" >"$out/game.log" 2>&1 &
game_pid=$!
window=$("$xdrive" wait-window Velmora 60) || fail "the game's window did not open"
"$xdrive" wait-picture "$window" "$out/title.png" 180 "$out/window-title.png" ||
    fail "the window did not show the title page"

ticks=$(getconf CLK_TCK)
busy() {
    awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}
# Cores kept busy over the given seconds.
measure() {
    local before after
    before=$(busy)
    sleep "$seconds"
    after=$(busy)
    awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.2f", d / t / s }'
}
title=$(measure)
for tap in "${taps[@]}"; do
    # shellcheck disable=SC2086
    "$xdrive" click "$window" $tap || fail "a click failed"
    sleep 1.5
done
# The ready sign.
sleep 4
play=$(measure)
"$xdrive" wait-picture "$window" "$out/title.png" 1 "$out/window-play.png" >/dev/null 2>&1 || true
peak=$(awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$game_pid/status")
"$xdrive" close "$window" || fail "the window could not be asked to close"
wait "$game_pid" || fail "the game did not end cleanly"
game_pid=
echo "window-cpu: title $title cores, in play $play cores, peak resident memory $peak MiB"
grep -h "draws on the processor" "$out/game.log" || true
