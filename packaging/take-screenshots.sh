#!/usr/bin/env bash
# Takes the screenshots the AppStream metainfo shows (docs/screenshots/*.png)
# from the game itself, offscreen, with a returning player's data (no first-run
# intro, no house ads, some coins).
#
#     packaging/take-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/stuntline"
out=docs/screenshots
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

shot() {
  local name=$1
  shift
  rm -rf "$data/$name"
  SDL_VIDEODRIVER=offscreen "$game" --data-dir "$data/$name" --log-level warn --seed 1 --width 1280 --height 720 \
    --set Scene=1 --set RemoveAD=1 --set highscore=2400 --screenshot "$out/$name.png" "$@"
}

shot menu --scene Menu --frames 200
shot canyon --level 3 --autopilot --frames 1000
shot yard --level 12 --autopilot --frames 900
shot garage --scene Garage --frames 200
