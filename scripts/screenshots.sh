#!/bin/sh
# Every screen of the game with ads on, at several window shapes, as PNGs, and
# one small contact sheet of them all:
#
#     scripts/screenshots.sh [OUT_DIR] [SHAPES...]
#
# OUT_DIR defaults to build/screenshots, SHAPES to "960x720 1280x720 2520x1080"
# (4:3, 16:9, 21:9). Each screen is one run of build/stuntline in a fresh data
# folder, driven by a script that walks to the screen and takes its picture;
# the sheet (OUT_DIR/contact-sheet.png) is made by scripts/contact_sheet.py.
# Rendering needs no display: SDL_VIDEODRIVER=offscreen.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
game=${STUNTLINE:-$here/../build/stuntline}
out=${1:-$here/../build/screenshots}
[ $# -gt 0 ] && shift
shapes=${*:-960x720 1280x720 2520x1080}
mkdir -p "$out"
shots=''
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Closing the full-screen ad a panel opens with, then letting the banners settle.
close_ad='wait-until 12 expect-text AdClose ×
click AdClose
wait-frames 20'

# shot NAME "ARGS" "STEPS": the steps run, then the screen is taken as NAME.
shot() {
    name=$1 args=$2 steps=$3
    for shape in $shapes; do
        w=${shape%x*} h=${shape#*x}
        rm -rf "$work/data"
        printf '%s\nscreenshot %s\nquit\n' "$steps" "$out/$name-$shape.png" >"$work/steps"
        # A windowed run keeps its frames for a script's screenshots, and ends with the script.
        # shellcheck disable=SC2086
        if ! SDL_VIDEODRIVER=offscreen "$game" --data-dir "$work/data" --width "$w" --height "$h" --log-level error \
            --script "$work/steps" $args >"$work/log" 2>&1; then
            echo "screen $name at $shape failed:" >&2
            cat "$work/log" >&2
            exit 1
        fi
        echo "$name-$shape.png"
        shots="$shots $out/$name-$shape.png"
    done
}

menu='--scene Menu'
shot menu "$menu" 'wait-frames 90'
shot menu-slideout "$menu" 'wait-frames 90
click SettingPanel
wait 0.6'
shot modes "$menu" 'wait-frames 90
click Play
wait-frames 3'
shot levels "$menu --set lvl1=1 --set lvl2=1 --set best0=20 --set best1=40" 'wait-frames 90
click Play
wait-frames 3
click Mode1
wait 0.3'
shot settings "$menu" 'wait-frames 90
click Setting
wait-frames 3'
shot audio "$menu" 'wait-frames 90
click Setting
wait-frames 3
click audio
wait-frames 3'
shot controls "$menu" 'wait-frames 90
click Setting
wait-frames 3
click CustomeControl
wait-frames 3
click EditButton2
wait-frames 3'
shot coins "$menu" 'wait-frames 90
click Coinpurchase
wait-frames 3'
shot exit "$menu" "wait-frames 90
click SettingPanel
wait 0.6
click Exit
$close_ad
wait 0.6"
shot loading "$menu --set RemoveAD=1" 'wait-frames 90
click Play
wait-frames 3
click Mode1
wait-frames 3
click Level0
wait 0.9'
garage='--scene Garage'
shot garage "$garage --set highscore=8984900" 'wait-frames 90'
shot garage-locked "$garage --set highscore=300" 'wait-frames 90
click Right
wait-frames 5'
shot garage-helmet "$garage --set highscore=300" 'wait-frames 90
click HelmetTab
wait-frames 5'
shot garage-rider "$garage --set highscore=300" 'wait-frames 90
click CharacterTab
wait-frames 5'
shot garage-coins "$garage --set highscore=300" 'wait-frames 90
click CoinsTab
wait-frames 5'
ride='--level 0'
shot ride "$ride" 'wait-until 8 expect-active ControllerCanvas true
wait 1'
shot pause "$ride" "wait-until 8 expect-active ControllerCanvas true
click Pause
$close_ad
wait-frames 10"
shot complete "$ride" "wait-until 8 expect-active ControllerCanvas true
wait 2
set-field BodyTrigger.finish true
wait-until 6 expect-active CompletePanel true
$close_ad
wait 0.5"
shot replay "$ride" "wait-until 8 expect-active ControllerCanvas true
wait 2
set-field BodyTrigger.finish true
wait-until 6 expect-active CompletePanel true
$close_ad
wait 0.5
click Replay
wait 1"
shot fail "$ride" "wait-until 8 expect-active ControllerCanvas true
wait 2
set-field BodyTrigger.mycrash true
set-field BikeController.crash true
wait-until 5 expect-active FailPanel true
$close_ad
wait 0.5"
shot intro '' 'wait 16.5'
shot puzzle '' 'wait-until 26 expect-active Tile0 true
wait 0.3'
shot puzzle-won '' 'wait-until 26 expect-active Tile0 true
click Tile1
wait 0.3
click Tile5
wait 0.3
click Tile3
wait 0.3
click Tile3
wait 0.3
click Tile0
wait 0.3
click Tile0
wait 0.3
click Tile0
wait 0.3
click Tile4
wait 0.3
click Tile4
wait 0.3
click Tile4
wait 0.5'

# shellcheck disable=SC2086
python3 "$here/contact_sheet.py" "$out/contact-sheet.png" $shots
