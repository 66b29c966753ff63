#!/usr/bin/env bash
# A key press stops Train Auto-Guiding, end to end under X11: starts
# orvexio-sim (drifting mount, seed 7) in a private device folder and
# ORVEX K7 under Xvfb with openbox, the LX200 chosen in the settings; takes
# a 1 s photo, picks its brightest star (Ctrl+P), starts File › Train
# Auto-Guiding and presses Escape during its second move. The training must
# stop after the move in hand: the telescope log shows at most three of its
# eight moves. Screenshots stay in the work folder it prints.
#   tests/e2e/train_stop.sh [build-dir]
# Needs Xvfb, openbox, xdotool, ImageMagick (scripts/setup.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target orvex-k7 orvexio-sim orvex_dialog_screenshots orvex_e2e_settings >/dev/null

. "$here/tests/e2e/e2e_lib.sh"
e2e_begin train-stop
export ORVEXIO_DEVICE_DIR="$work/devices"
mkdir -p "$ORVEXIO_DEVICE_DIR" "$work/ORVEX_K7"
read -r _ photo_x photo_y < <(where id1)
read -r _ client_x client_y < <(where main client)

"$build/sim/orvex_e2e_settings" "$work/ORVEX_K7" telescopeGuiding=l guideStarMaskRadius=15
start_simulator sim --seed 7 --telescope-log "$work/telescope.log"
start_display 1600x1000
start_program

main=$(window_of "ORVEX K7 USB2 Camera Software")
xdotool windowactivate --sync "$main" key ctrl+z
camera=$(window_of "Camera Control Interface")
xdotool mousemove --window "$camera" "$photo_x" "$photo_y" click 1
sleep 6
read -r pick_x pick_y < <(python3 "$here/tests/e2e/brightest.py" "$work/ORVEX_K7/orvex_k7.bmp" 70)
echo "main camera star at $pick_x $pick_y"
xdotool windowactivate --sync "$main" key ctrl+p
xdotool mousemove --window "$main" $((client_x + pick_x)) $((client_y + pick_y)) click 1
sleep 1

# File › Train Auto-Guiding: from the menu's first item, up past Exit,
# Print..., Print setup... and Telescope Control.
xdotool windowactivate --sync "$main" key alt+f
sleep 0.5
for _ in 1 2 3 4 5; do xdotool key Up; sleep 0.2; done
shot train-menu
xdotool key Return
window_of "Training: 1 s frames" 50 >/dev/null
# Each move is its pulse and a 1 s frame read in about 3 s.
sleep 4
shot training
xdotool key Escape
sleep 15
shot stopped
moves=$(grep -c 'serial 0 #:M[nsew]#' "$work/telescope.log" || true)
echo "training moves sent: $moves"
[ "$moves" -ge 1 ] || fail "the training did not start"
[ "$moves" -le 3 ] || fail "Escape did not stop the training ($moves moves)"
echo "end to end training stop: OK"
