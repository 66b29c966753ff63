#!/usr/bin/env bash
# A dithered series taken while the guide camera guides, end to end against
# the simulator daemon, as a user would take it: starts orvexio-sim
# (drifting mount, seed 7) in a private device folder and ORVEX K7 under
# Xvfb with openbox, the LX200 chosen in the settings; then
#   - in the guide camera dialog (Ctrl+G): frames, the brightest star picked
#     with "Select Guide Star", "Train", "Start Guiding";
#   - with guiding running: a photo, its brightest star picked (Ctrl+P),
#     the camera dialog left open a while (guiding must go on meanwhile:
#     the guide log keeps gaining frames), then four 10 s exposures, saved
#     automatically, dithered (Spiral, 3 px, default settling: set in the
#     guiding preferences before the program starts, as a user who set
#     them on an earlier night has them).
# Checks that guiding went on while the dialog was open, that four images
# were saved, and that the guide log has a dither and its settling between
# each two saved images. Screenshots stay in the work folder it prints.
#   tests/e2e/dither_guide_camera.sh [build-dir]
# Needs Xvfb, openbox, xdotool, ImageMagick (scripts/setup.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target orvex-k7 orvexio-sim orvex_dialog_screenshots orvex_e2e_settings >/dev/null

. "$here/tests/e2e/e2e_lib.sh"
e2e_begin dither-guide-camera
export ORVEXIO_DEVICE_DIR="$work/devices"
mkdir -p "$ORVEXIO_DEVICE_DIR"
declare -A at
while read -r id x y; do at[guide_$id]="$x $y"; done < <(where guidecamera id823 id824 id822 id828 id878)
while read -r id x y; do at[$id]="$x $y"; done < <(where id1 id105 id111 id116)
read -r _ client_x client_y < <(where main client)

mkdir -p "$work/ORVEX_K7"
"$build/sim/orvex_e2e_settings" "$work/ORVEX_K7" telescopeGuiding=l guideStarMaskRadius=15
mkdir -p "$work/ORVEX_K7/autosave"
printf 'dither=1\nditherPixels=3\nditherPattern=1\n' >"$work/ORVEX_K7/autosave/orvex_k7_guiding.ini"
start_simulator sim --seed 7
start_display 1800x1100
start_program

autosave="$work/ORVEX_K7/autosave"
guide_frames() { awk -F, '$1 == "frame"' "$autosave"/guide-*.csv 2>/dev/null | wc -l; }

main=$(window_of "ORVEX K7 USB2 Camera Software")

# The guide camera: frames, a star, training, guiding.
select_guide_star "$main"
click "$guider" "${at[guide_id828]}"
answer_box "ORVEX_K7" training-report 600
click "$guider" "${at[guide_id878]}"
window_of "Guiding Info" 200 >/dev/null
sleep 10

# A photo with guiding running, and its brightest star.
xdotool windowactivate --sync "$main" key ctrl+z
camera=$(window_of "Camera Control Interface")
click "$camera" "${at[id1]}"
wait_for_file "$work/ORVEX_K7/orvex_k7.bmp" 300
sleep 2
shot photo-while-guiding
read -r pick_x pick_y < <(python3 "$here/tests/e2e/brightest.py" "$work/ORVEX_K7/orvex_k7.bmp" 70)
echo "main camera star at $pick_x $pick_y"
xdotool windowactivate --sync "$main" key ctrl+p
xdotool mousemove --window "$main" $((client_x + pick_x)) $((client_y + pick_y)) click 1
sleep 1

# The camera dialog open for a while: guiding goes on.
xdotool windowactivate --sync "$main" key ctrl+z
camera=$(window_of "Camera Control Interface")
before=$(guide_frames)
sleep 15
after=$(guide_frames)
shot camera-dialog-open-while-guiding
echo "guide frames while the camera dialog was open 15 s: $((after - before))"
[ $((after - before)) -ge 3 ] || fail "guiding stopped while the camera dialog was open"

# Four dithered 10 s exposures, saved.
click "$camera" "${at[id105]}"
xdotool key ctrl+a type "10"
read -r bar_x bar_y <<<"${at[id111]}"
for _ in 1 2 3; do click "$camera" "$bar_x $((bar_y + 6))"; sleep 0.3; done  # the lower arrow counts up
click "$camera" "${at[id116]}"
sleep 5  # the clicks wait while a guide frame is taken
shot dithered-series-set
click "$camera" "${at[id1]}"
window_of "Guiding Info - Dithering" 600 >/dev/null
sleep 2
shot dithering
wait_for_file "$autosave/IMG4.FIT" 3000
shot series-done

log=$(ls "$autosave"/guide-*.csv)
events=$(awk -F, '$1 == "event" && ($3 == "saved" || $3 == "dither" || $3 == "settled" || $3 == "settle timed out") { print $3 }' "$log" | tr '\n' ' ')
echo "guide log events: $events"
[ "$events" = "saved dither settled saved dither settled saved dither settled saved " ] ||
  fail "the guide log does not show each dither settled: $events"
grep ",dither," "$log"
echo "end to end dithering while the guide camera guides: OK"
