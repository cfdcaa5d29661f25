#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game in a window against the
# sample catalogue, which is served on the loopback address for as long as the game runs. The game
# keeps its files in build/release/sample-data, so the sample's cache stays apart from your own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$root/build/release" --target velmora velmora_catalogserve
exec "$root/build/release/velmora_catalogserve" -- "$root/build/release/velmora" \
    --data-dir "$root/build/release/sample-data" "$@"
