#!/usr/bin/env bash
# Runs the game headless against the sample catalogue, served on the loopback address, with the
# touches of scripts/catalog.touch, and writes screenshots of the tip of the day after start-up
# (tip.png), of the title page with its news panel open (news.png) and of the more-games list
# (moregames.png), each run from a fresh storage folder.
# Usage: bash scripts/catalog-screenshots.sh [BUILD_DIR] [OUT_DIR]
#   BUILD_DIR (holding velmora and velmora_catalogserve) defaults to build/release, OUT_DIR to
#   BUILD_DIR/screenshots.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/screenshot-run.sh"
build=${1:-$root/build/release}
out=${2:-$build/screenshots}
touches=$root/scripts/catalog.touch
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# name, frames to run (the frames between the script's taps)
shot() {
    rm -rf "${data:?}"/*
    screenshot_run catalog-screenshots "$1" "$out" "$build/velmora_catalogserve" -- \
        "$build/velmora" --headless --data-dir "$data" --script "$touches" --frames "$2" \
        --screenshot "$out/$1.png"
}

shot tip 360
shot news 440
shot moregames 520
echo "catalog-screenshots: tip.png news.png moregames.png in $out"
