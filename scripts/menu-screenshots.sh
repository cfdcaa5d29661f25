#!/usr/bin/env bash
# Runs the game headless with the touches of scripts/title-to-level.touch and writes screenshots of
# the title (title.png), level-pack (packs.png) and level (levels.png) screens, and of the loading
# screen that the chosen level starts (loading.png), each run from a fresh storage folder.
# Usage: bash scripts/menu-screenshots.sh [GAME] [OUT_DIR]
#   GAME defaults to build/release/velmora, OUT_DIR to screenshots/ in the folder of GAME.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/screenshot-run.sh"
game=${1:-$root/build/release/velmora}
out=${2:-$(dirname "$game")/screenshots}
touches=$root/scripts/title-to-level.touch
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# name, frames to run (the frames between the script's taps)
shot() {
    rm -rf "${data:?}"/*
    screenshot_run menu-screenshots "$1" "$out" "$game" --headless --data-dir "$data" \
        --script "$touches" --frames "$2" --screenshot "$out/$1.png"
}

shot title 275
shot packs 295
shot levels 315
shot loading 330
echo "menu-screenshots: title.png packs.png levels.png loading.png in $out"
