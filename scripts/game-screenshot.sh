#!/usr/bin/env bash
# Runs the game headless from a fresh storage folder with the touches of
# scripts/title-to-level.touch followed by those of scripts/level-in-play.touch, and writes a
# screenshot of the first 6x6 level in play (game.png): the board with paths and couples, the
# patience bars and the head-up display.
# Usage: bash scripts/game-screenshot.sh [GAME] [OUT_DIR]
#   GAME defaults to build/release/velmora, OUT_DIR to ./screenshots.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${1:-$root/build/release/velmora}
out=${2:-screenshots}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat "$root/scripts/title-to-level.touch" "$root/scripts/level-in-play.touch" >"$work/touches"
mkdir "$work/data"
rm -f "$out/game.png"
if ! "$game" --headless --data-dir "$work/data" --script "$work/touches" --frames 1100 \
    --screenshot "$out/game.png" >"$out/game.log" 2>&1; then
    echo "game-screenshot: the run failed; see $out/game.log" >&2
    exit 1
fi
if [ ! -s "$out/game.png" ]; then
    echo "game-screenshot: no screenshot" >&2
    exit 1
fi
echo "game-screenshot: game.png in $out"
