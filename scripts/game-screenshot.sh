#!/usr/bin/env bash
# Runs the game headless from a fresh storage folder with the touches of
# scripts/title-to-level.touch followed by those of scripts/level-in-play.touch, and writes a
# screenshot of the first 6x6 level in play (game.png): the board with paths and couples, the
# patience bars and the head-up display.
# Usage: bash scripts/game-screenshot.sh [GAME] [OUT_DIR]
#   GAME defaults to build/release/velmora, OUT_DIR to screenshots/ in the folder of GAME.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/screenshot-run.sh"
game=${1:-$root/build/release/velmora}
out=${2:-$(dirname "$game")/screenshots}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat "$root/scripts/title-to-level.touch" "$root/scripts/level-in-play.touch" >"$work/touches"
mkdir "$work/data"
screenshot_run game-screenshot game "$out" "$game" --headless --data-dir "$work/data" \
    --script "$work/touches" --frames 1100 --screenshot "$out/game.png"
echo "game-screenshot: game.png in $out"
