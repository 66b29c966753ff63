#!/usr/bin/env bash
# The manual's pictures of the main window, taken as a user would see them:
# starts orvexio-sim (still sky, seed 7) and ORVEX K7 under Xvfb on a
# 1600 x 1000 screen, takes a 1 s photo from the camera dialog and saves
#   mainwindow-plain.png      the photo as the display pipeline shows it
#   mainwindow-stretched.png  the same with the automatic screen stretch
#   mainwindow-zoom2x.png     at 2x, stretched, a guide star picked with a click
# in the given folder (default: the work folder it prints).
#   tests/e2e/view_screenshots.sh [build-dir] [picture-dir]
# Needs Xvfb, openbox, xdotool, ImageMagick (scripts/setup.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target orvex-k7 orvexio-sim orvex_dialog_screenshots >/dev/null

. "$here/tests/e2e/e2e_lib.sh"
e2e_begin view
pictures="${2:-$work}"
mkdir -p "$pictures"
read -r _ photo_x photo_y < <(where id1)
read -r _ client_x client_y < <(where main client)

start_simulator sim --still --seed 7
start_display 1600x1000
start_program
main=$(window_of "ORVEX K7 USB2 Camera Software")
window_shot() { sleep 1; import -window "$main" "$pictures/$1.png"; echo "picture $1.png"; }

xdotool windowactivate --sync "$main" key ctrl+z
dialog=$(window_of "Camera Control Interface")
xdotool mousemove --window "$dialog" "$photo_x" "$photo_y" click 1
# The dialog closes for the exposure; 1 s and the readout.
sleep 8
xdotool windowactivate --sync "$main" key ctrl+1
window_shot mainwindow-plain
xdotool windowactivate --sync "$main" key ctrl+a
window_shot mainwindow-stretched

read -r star_x star_y < <(python3 "$here/tests/e2e/brightest.py" "$work/ORVEX_K7/orvex_k7.bmp" 70)
xdotool windowactivate --sync "$main" key ctrl+plus ctrl+p
xdotool mousemove --window "$main" $((client_x + 2 * star_x)) $((client_y + 2 * star_y)) click 1
sleep 1
xdotool key Return  # the box that names the picked pixel
window_shot mainwindow-zoom2x
echo "view pictures: OK"
