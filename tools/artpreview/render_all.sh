#!/bin/sh
# Renders every preview scene of compose.py to PNG (half size unless SCALE is set), for looking
# at the art as the game stacks it. Needs python3 and rsvg-convert (Debian: librsvg2-bin).
# usage: tools/artpreview/render_all.sh [OUT_DIR]   (default /tmp/blushwork-artpreview)
set -eu
out="${1:-/tmp/blushwork-artpreview}"
here="$(dirname "$0")"
mkdir -p "$out"
for scene in face face_dark closed made_up made_up_dark zones_closed game game_dark sheet; do
  python3 "$here/compose.py" "$scene" "$out/$scene.png" --scale "${SCALE:-0.5}"
  echo "$out/$scene.png"
done
