#!/usr/bin/env bash
# A dithered self-guided series end to end against the simulator daemon, as
# a user would take it: starts orvexio-sim (drifting mount, seed 7) and
# ORVEX K7 under Xvfb with openbox, the LX200 chosen in the settings; takes
# a photo, picks its brightest star (Ctrl+P), then asks for three
# self-guided 8 s exposures, saved automatically, with "Dither between
# guided frames" ticked. Checks that three images were saved and that the
# guide log has a dither and its settling before the second and the third.
# Screenshots (the dialog set up, the Guiding Info window while it
# dithers, the end) stay in the work folder it prints.
#   tests/e2e/dither.sh [build-dir]
# Needs Xvfb, openbox, xdotool, ImageMagick (scripts/setup.sh); the simulator
# serves a device folder of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target orvex-k7 orvexio-sim orvex_dialog_screenshots orvex_e2e_settings >/dev/null

. "$here/tests/e2e/e2e_lib.sh"
e2e_begin dither
declare -A at
while read -r id x y; do at[$id]="$x $y"; done < <(where id1 id105 id111 id116 id129 ditherEnabled)
read -r _ client_x client_y < <(where main client)

mkdir -p "$work/ORVEX_K7"
"$build/sim/orvex_e2e_settings" "$work/ORVEX_K7" telescopeGuiding=l guideStarMaskRadius=15
start_simulator sim --seed 7
start_display 1800x1100
start_program

main=$(window_of "ORVEX K7 USB2 Camera Software")
xdotool windowactivate --sync "$main" key ctrl+z
camera=$(window_of "Camera Control Interface")
click "$camera" "${at[id1]}"
sleep 5
read -r pick_x pick_y < <(python3 "$here/tests/e2e/brightest.py" "$work/ORVEX_K7/orvex_k7.bmp" 70)
echo "main camera star at $pick_x $pick_y"
xdotool windowactivate --sync "$main" key ctrl+1 ctrl+p
xdotool mousemove --window "$main" $((client_x + pick_x)) $((client_y + pick_y)) click 1
sleep 1

xdotool windowactivate --sync "$main" key ctrl+z
camera=$(window_of "Camera Control Interface")
click "$camera" "${at[id105]}"
xdotool key ctrl+a type "8"
read -r bar_x bar_y <<<"${at[id111]}"
for _ in 1 2; do click "$camera" "$bar_x $((bar_y + 6))"; sleep 0.3; done  # the lower arrow counts up: three exposures
click "$camera" "${at[id116]}"
click "$camera" "${at[id129]}"
click "$camera" "${at[ditherEnabled]}"
shot dithered-series-set
click "$camera" "${at[id1]}"
window_of "Guiding Info - Dithering" 600 >/dev/null
sleep 4
shot dithering
autosave="$work/ORVEX_K7/autosave"
wait_for_file "$autosave/IMG3.FIT" 3000
sleep 0.5
shot series-done

log=$(ls "$autosave"/guide-*.csv)
events=$(awk -F, '$1 == "event" && ($3 == "saved" || $3 == "dither" || $3 == "settled" || $3 == "settle timed out") { print $3 }' "$log" | tr '\n' ' ')
echo "guide log events: $events"
[ "$events" = "saved dither settled saved dither settled saved " ] || fail "the guide log does not show each dither settled: $events"
grep ",dither," "$log"
echo "end to end dithering: OK"
