#!/usr/bin/env bash
# Installs what is missing, builds Blushwork (optimised) and starts the game in a window.
# Extra arguments go to the game, e.g. scripts/play.sh --headless --frames 120
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF -DBW_BENCH=OFF
cmake --build "$root/build/release" --target blushwork
exec "$root/build/release/blushwork" "$@"
