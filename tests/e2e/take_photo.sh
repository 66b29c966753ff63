#!/usr/bin/env bash
# End to end against the simulator daemon, as a user would do it: starts
# orvexio-sim (still sky, seed 7), then ORVEX K7 under Xvfb with openbox,
# opens the camera dialog with Ctrl+Z, ticks "Auto Save Image", presses
# "Take Photo" for a 1 s exposure and checks the saved IMG1.FIT: fitsverify
# finds no error and the brightest stars lie where the simulator put them.
#   tests/e2e/take_photo.sh [build-dir] [--cpu]
# With --cpu it then takes a 30 s exposure and prints the program's CPU
# time during it. Needs Xvfb, xdotool, fitsverify (scripts/setup.sh); the
# simulator serves a device folder of its own. Screenshots stay in the work
# folder it prints.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
measure_cpu=0
[ "${2:-}" = "--cpu" ] && measure_cpu=1
cmake --build "$build" --target orvex-k7 orvexio-sim orvex_sky_check orvex_dialog_screenshots >/dev/null

. "$here/tests/e2e/e2e_lib.sh"
e2e_begin e2e
# Where the dialog's controls lie, from the same layout drawn offscreen.
read -r _ autosave_x autosave_y < <(where id116)
read -r _ photo_x photo_y < <(where id1)

start_simulator sim --still --seed 7
start_display 1600x1000
start_program

main=$(window_of "ORVEX K7 USB2 Camera Software")
xdotool windowactivate --sync "$main" key ctrl+z
dialog=$(window_of "Camera Control Interface")
import -window root "$work/camera-dialog.png"
xdotool mousemove --window "$dialog" "$autosave_x" "$autosave_y" click 1
xdotool mousemove --window "$dialog" "$photo_x" "$photo_y" click 1
saved="$work/ORVEX_K7/autosave/IMG1.FIT"
wait_for_file "$saved" 200
import -window root "$work/main-window.png"

fitsverify -q "$saved" | tee "$work/fitsverify.txt"
grep -q "verification OK" "$work/fitsverify.txt" || fail "fitsverify found errors in $saved"
"$build/sim/orvex_sky_check" "$saved" --seed 7 --stars 5 || fail "the stars are not where the simulator put them"

if [ "$measure_cpu" = 1 ]; then
  ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
  xdotool windowactivate --sync "$main" key ctrl+z
  dialog=$(window_of "Camera Control Interface")
  xdotool windowactivate --sync "$dialog" key ctrl+a type "30"
  before=$(ticks); start=$(date +%s.%N)
  xdotool mousemove --window "$dialog" "$photo_x" "$photo_y" click 1
  wait_for_file "$work/ORVEX_K7/autosave/IMG2.FIT" 600
  after=$(ticks); end=$(date +%s.%N)
  hz=$(getconf CLK_TCK)
  awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
    'BEGIN { cpu = t / hz; wall = e - s; printf "30 s exposure: %.2f s CPU in %.1f s, %.2f %% of one core\n", cpu, wall, 100 * cpu / wall }'
fi
echo "end to end: OK"
