#!/usr/bin/env bash
# End to end: the camera's cable pulled in the middle of an exposure. Starts
# orvexio-sim (still sky, seed 7) and ORVEX K7 under Xvfb with openbox,
# starts a 10 s exposure from the camera dialog, kills the simulator 4 s into
# it, and takes a screenshot of what the user is told when the exposure
# ends and the camera cannot be reached (cable-pulled.png).
# Then the simulator is started again, the message closed, and a 1 s photo
# taken with "Auto Save Image" ticked; the screenshot after it is
# photo-after.png. The program must still be running at the end.
#   tests/e2e/cable_pull.sh [build-dir] [screenshot-dir]
# Needs Xvfb, xdotool, ImageMagick's import; the simulator serves a device
# folder of its own. Screenshots go to the screenshot folder (default: the
# work folder it prints).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target orvex-k7 orvexio-sim orvex_dialog_screenshots >/dev/null

. "$here/tests/e2e/e2e_lib.sh"
e2e_begin e2e
shots="${2:-$work}"
mkdir -p "$shots"
echo "screenshots: $shots"

read -r _ autosave_x autosave_y < <(where id116)
read -r _ photo_x photo_y < <(where id1)

start_simulator sim-1 --still --seed 7
start_display 1600x1000
start_program

take_photo() {  # seconds, tick auto save
  xdotool windowactivate --sync "$main" key ctrl+z
  dialog=$(window_of "Camera Control Interface")
  xdotool windowactivate --sync "$dialog" key ctrl+a type "$1"
  [ "$2" = 1 ] && xdotool mousemove --window "$dialog" "$autosave_x" "$autosave_y" click 1
  xdotool mousemove --window "$dialog" "$photo_x" "$photo_y" click 1
}

main=$(window_of "ORVEX K7 USB2 Camera Software")
take_photo 10 0
sleep 4
kill -KILL "$simulator"  # the cable pulled: no goodbye from the device
sleep 9                  # the exposure ends, and its read finds no camera
import -window root "$shots/cable-pulled.png"
kill -0 "$program" 2>/dev/null || fail "the program ended when the camera went away"

start_simulator sim-2 --still --seed 7
# The message box, then whatever the rest of the exposure brings, is closed.
for _ in $(seq 5); do
  box=$(xdotool getactivewindow 2>/dev/null || true)
  [ -n "$box" ] && [ "$box" != "$main" ] && xdotool windowactivate --sync "$box" key Return 2>/dev/null || true
  sleep 2
done
take_photo 1 1
wait_for_file "$work/ORVEX_K7/autosave/IMG1.FIT" 300
sleep 1
import -window root "$shots/photo-after.png"
kill -0 "$program" 2>/dev/null || fail "the program ended"
echo "cable pull: OK"
