#!/usr/bin/env bash
# The game in a real window on a virtual X server (Xvfb): the window opens, the title page comes
# after the opening (waited out), a click on Play reaches the level-pack page, and closing the
# window ends the program with status 0. What the window shows is compared with the pictures of
# the same two pages that the headless game makes at the same size (velmora_touchgen), and Play
# is clicked where the player pressed it there. Waits are generous, for a loaded machine.
# Usage: bash scripts/window-smoke.sh GAME TOUCHGEN XDRIVE OUT_DIR
set -euo pipefail
if [ $# -ne 4 ]; then
    echo "usage: bash scripts/window-smoke.sh GAME TOUCHGEN XDRIVE OUT_DIR" >&2
    exit 2
fi
game=$1
touchgen=$2
xdrive=$3
out=$4
width=360
height=554
screen=${width}x${height}
mkdir -p "$out"
rm -rf "${out:?}"/*
say() { echo "window-smoke: $*"; }
fail() {
    echo "window-smoke: $*; see $out" >&2
    exit 1
}
# shellcheck source=scripts/virtual-x.sh
source "$(dirname "$0")/virtual-x.sh"

# The two pages as the headless game shows them, and where Play is.
export SDL_AUDIODRIVER=dummy
for journey in title level-pack; do
    mkdir -p "$work/$journey"
    if ! SDL_VIDEODRIVER=dummy "$touchgen" "$journey" "$out/$journey.touch" \
        --data-dir "$work/$journey" --screen "$screen" --screenshot "$out/$journey.png" \
        >"$out/$journey.log" 2>&1; then
        fail "the headless $journey page could not be made"
    fi
done
read -r play_x play_y < <(awk '/^# tap play$/ { getline; print $3, $4; exit }' \
    "$out/level-pack.touch")
[ -n "${play_x:-}" ] || fail "no press on Play in level-pack.touch"

start_virtual_x "$screen" "$out/xvfb.log"
say "X server on $DISPLAY"

# Leaks are left to the headless tests: the X libraries, which SDL loads and unloads itself,
# keep a few bytes for the life of the process that cannot be told apart once unloaded.
mkdir -p "$work/data"
SDL_VIDEODRIVER=x11 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$game" --data-dir "$work/data" --screen "$screen" >"$out/game.log" 2>&1 &
game_pid=$!

window=$("$xdrive" wait-window Velmora 60) || fail "the game's window did not open"
say "window $window"
"$xdrive" wait-picture "$window" "$out/title.png" 180 "$out/window-title.png" ||
    fail "the window did not show the title page"
"$xdrive" click "$window" "$play_x" "$play_y" || fail "the click on Play failed"
"$xdrive" wait-picture "$window" "$out/level-pack.png" 60 "$out/window-level-pack.png" ||
    fail "Play did not lead to the level-pack page"
"$xdrive" close "$window" || fail "the window could not be asked to close"
for _ in $(seq 600); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game was still running 60 s after its window was closed"
fi
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status after its window was closed"
say "the window opened on the title, Play led to the level-pack page, and closing ended the game"
