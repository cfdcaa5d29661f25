#!/usr/bin/env bash
# Makes the README's picture of a level in play: velmora_touchgen plays the "level-in-play"
# journey (the first 6x6 level, two couples joined, the third couple's path half drawn) and
# writes its touches, then the game plays them headless and takes the picture.
# Usage: bash scripts/how-to-play-picture.sh [--replace] [BUILD_DIR]
#   BUILD_DIR holds velmora and velmora_touchgen (default build/release). The picture is written
#   to BUILD_DIR/how-to-play.png and compared with the committed docs/how-to-play.png: when the
#   game draws that level otherwise now, the script says so and fails. --replace then puts the
#   new picture in the committed one's place.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
replace=no
if [ "${1:-}" = "--replace" ]; then
    replace=yes
    shift
fi
build=${1:-$root/build/release}
committed=$root/docs/how-to-play.png
picture=$build/how-to-play.png
screen=400x616
for program in velmora velmora_touchgen; do
    if [ ! -x "$build/$program" ]; then
        echo "how-to-play-picture: no $build/$program; build it first" >&2
        exit 1
    fi
done
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/player" "$work/game"
rm -f "$picture"
if ! "$build/velmora_touchgen" level-in-play "$work/level.touch" --data-dir "$work/player" \
    --screen "$screen" >"$work/player.log" 2>&1; then
    cat "$work/player.log" >&2
    echo "how-to-play-picture: the player did not get through the level" >&2
    exit 1
fi
frames=$(sed -n 's/^# frames //p' "$work/level.touch")
if ! "$build/velmora" --headless --data-dir "$work/game" --screen "$screen" \
    --script "$work/level.touch" --frames "$frames" --screenshot "$picture" \
    >"$work/game.log" 2>&1; then
    tail -n 20 "$work/game.log" >&2
    echo "how-to-play-picture: the game's run failed" >&2
    exit 1
fi
if [ "$replace" = yes ]; then
    cp "$picture" "$committed"
    echo "how-to-play-picture: $committed replaced by $picture"
elif cmp -s "$picture" "$committed"; then
    echo "how-to-play-picture: $picture is the committed $committed"
else
    echo "how-to-play-picture: $picture differs from the committed $committed; if the new" \
        "picture is right, replace it: bash scripts/how-to-play-picture.sh --replace $build" >&2
    exit 1
fi
