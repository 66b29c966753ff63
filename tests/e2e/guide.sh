#!/usr/bin/env bash
# Guiding end to end against the simulator daemon, as a user would do it:
# starts orvexio-sim (drifting mount, seed 7) with a telescope log and
# ORVEX K7 under Xvfb with openbox, the LX200 chosen in the settings; then
#   - opens the guide camera dialog (Ctrl+G), takes frames, picks the
#     brightest star with "Select Guide Star", trains, starts guiding and
#     watches the guiding window and the guiding graph for a while, then
#     stops it;
#   - takes a photo with the main camera, picks its brightest star (Ctrl+P),
#     trains with File > Train Auto-Guiding (its rates must come out within
#     10 % of the simulator's 3 pixels a second), takes a new photo, picks
#     the star again and takes a 20 s self-guided exposure, watching the
#     Guiding Info window;
#   - opens Telescope Control and goes to Messier 42.
# Screenshots of each step stay in the work folder it prints; the telescope
# log shows what the mount was told and when.
#   tests/e2e/guide.sh [build-dir]
# Needs Xvfb, openbox, xdotool, ImageMagick (scripts/setup.sh); the simulator
# serves a device folder of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target orvex-k7 orvexio-sim orvex_dialog_screenshots orvex_e2e_settings orvex_scope_position >/dev/null

. "$here/tests/e2e/e2e_lib.sh"
e2e_begin guide
declare -A at
while read -r id x y; do at[guide_$id]="$x $y"; done < <(where guidecamera id823 id824 id822 id828 id878)
while read -r id x y; do at[scope_$id]="$x $y"; done < <(where movetelescope id101 id103)
while read -r id x y; do at[camera_$id]="$x $y"; done < <(where id1 id105 id129)
while read -r id x y; do at[guiding_$id]="$x $y"; done < <(where guiding guidingGraphButton id924)
read -r _ client_x client_y < <(where main client)

mkdir -p "$work/ORVEX_K7"
"$build/sim/orvex_e2e_settings" "$work/ORVEX_K7" telescopeGuiding=l guideStarMaskRadius=15
start_simulator sim --seed 7 --telescope-log "$work/telescope.log"
start_display 1800x1100
start_program

main=$(window_of "ORVEX K7 USB2 Camera Software")

# The guide camera: frames, a star, training, guiding.
select_guide_star "$main" guide-camera-frames guide-star-picked
click "$guider" "${at[guide_id828]}"
answer_box "ORVEX_K7" training-report 600
shot guide-camera-trained
click "$guider" "${at[guide_id878]}"
guiding=$(window_of "Guiding Info" 200)
sleep 20
shot guide-camera-guiding
# The guiding graph, opened from the guiding window, while guiding goes on.
click "$guiding" "${at[guiding_guidingGraphButton]}"
graph=$(window_of "Guiding Graph" 100)
sleep 20
shot guiding-graph
# gone <title>: waits up to 20 s for the window to close; false if it stays.
gone() {
  for _ in $(seq 200); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
# The graph closes with Escape once the loop reads its keys (it may lie over
# the guiding window's button); then "Stop Guiding" ends the loop and its
# window.
xdotool windowactivate --sync "$graph" key Escape
gone "Guiding Graph" || fail "the guiding graph does not close"
click "$guiding" "${at[guiding_id924]}"
gone "Guiding Info" || fail "Stop Guiding does not end guide-camera guiding"
sleep 1

# photo_and_pick <screenshot>: a photo from the camera dialog ("Take
# Photo"), its brightest star picked with Ctrl+P at 1:1, the pick's box
# answered.
photo_and_pick() {
  rm -f "$work/ORVEX_K7/orvex_k7.bmp"
  xdotool windowactivate --sync "$main" key ctrl+z
  camera=$(window_of "Camera Control Interface")
  click "$camera" "${at[camera_id1]}"
  wait_for_file "$work/ORVEX_K7/orvex_k7.bmp" 300
  read -r pick_x pick_y < <(python3 "$here/tests/e2e/brightest.py" "$work/ORVEX_K7/orvex_k7.bmp" 70)
  echo "main camera star at $pick_x $pick_y"
  xdotool windowactivate --sync "$main" key ctrl+1 ctrl+p
  xdotool mousemove --window "$main" $((client_x + pick_x)) $((client_y + pick_y)) click 1
  answer_box "^ORVEX_K7$" "$1"
}

# The main camera: a photo, its brightest star, a self-guided exposure.
photo_and_pick main-star-picked

# Train Auto-Guiding (the File menu's fifth item from the bottom) on that
# star: some ten moves, each a pulse and a guiding frame, then its report.
xdotool windowactivate --sync "$main" key alt+f
sleep 0.5
xdotool key Up Up Up Up Up Return
sleep 3
shot main-camera-training
answer_box "^ORVEX_K7$" main-camera-training-report 1200
preferences=$(find "$work/ORVEX_K7" -iname orvex_k7_guiding.ini | head -1)
[ -n "$preferences" ] || fail "the training kept no measured rates"
cat "$preferences"
awk -F= '/^trained(Ra|Dec)PixelsPerSec=/ { if ($2 < 2.7 || $2 > 3.3) bad = 1; n++ }
  END { exit bad || n != 2 }' "$preferences" || fail "trained rates not within 10 % of 3 px/s"

# The training leaves no star picked: a new photo, the star picked again.
photo_and_pick star-picked-after-training
xdotool windowactivate --sync "$main" key ctrl+z
camera=$(window_of "Camera Control Interface")
click "$camera" "${at[camera_id105]}"
xdotool key ctrl+a type "20"
click "$camera" "${at[camera_id129]}"
shot self-guided-exposure-set
click "$camera" "${at[camera_id1]}"
info=$(window_of "Guiding Info" 300)
sleep 12
shot self-guiding
sleep 15

# The telescope: Messier 42 (Telescope Control is the File menu's "C").
xdotool windowactivate --sync "$main" key alt+f
sleep 0.5
xdotool key c
scope=$(window_of "ORVEX_K7 Move Telescope")
click "$scope" "${at[scope_id101]}"
xdotool key ctrl+a type "42"
click "$scope" "${at[scope_id103]}"
sleep 2
shot telescope-goto
grep -q "serial 0 #:LM 0042#" "$work/telescope.log" || fail "no goto to Messier 42 in the telescope log"
grep -q "serial 0 #:MS#" "$work/telescope.log" || fail "no slew in the telescope log"
# The mount slews at its slew rate: some 35 degrees take about 18 s.
# Messier 42 stands at 5 h 35.3 min, -5 deg 23 min in the simulator's library.
at_m42() {
  echo "$1" | awk '{ split($2, ra, ":"); split($4, dec, "*");
    ra_min = ra[1] * 60 + ra[2]; dec_min = (dec[1] < 0 || substr($4, 1, 1) == "-") ? dec[1] * 60 - dec[2] : dec[1] * 60 + dec[2];
    exit !((ra_min - 335.3) ^ 2 < 0.25 && (dec_min + 323) ^ 2 < 4) }'
}
for _ in $(seq 60); do
  position=$("$build/sim/orvex_scope_position" "$ORVEXIO_DEVICE_DIR")
  at_m42 "$position" && break
  sleep 1
done
echo "telescope at $position"
at_m42 "$position" || fail "the mount did not arrive at Messier 42"
shot telescope-arrived
echo "guiding pulses sent: $(grep -c 'serial 0 #:M[nsew]#' "$work/telescope.log")"
echo "end to end guiding: OK"
