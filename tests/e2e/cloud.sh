#!/usr/bin/env bash
# The guiding assistant and guiding through a passing cloud, end to end
# against the simulator daemon (seed 7), as a user would: the guiding
# preferences of an earlier night keep guiding through a lost star for up
# to 60 s and watch for one minute; then
#   - in the guide camera dialog (Ctrl+G): frames, the brightest star
#     picked with "Select Guide Star", "Close";
#   - View > Guiding Assistant..., "Start": a minute's watch, its report,
#     "Apply Recommendations";
#   - Ctrl+G, "Start Guiding"; a 30 s cloud through the simulator's
#     control file: the guiding window waits ("Star lost - waiting (N s)")
#     and guiding goes on when the sky clears.
# Checks that the recommendations were saved with the preferences, that the
# window waited, and that the guide log has lost frames followed by guided
# ones in the same run. Screenshots stay in the work folder it prints.
#   tests/e2e/cloud.sh [build-dir]
# Needs Xvfb, openbox, xdotool, ImageMagick (scripts/setup.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target orvex-k7 orvexio-sim orvex_dialog_screenshots orvex_e2e_settings >/dev/null

. "$here/tests/e2e/e2e_lib.sh"
e2e_begin cloud
declare -A at
while read -r id x y; do at[guide_$id]="$x $y"; done < <(where guidecamera id823 id824 id822 id878 id2)
while read -r id x y; do at[$id]="$x $y"; done < <(where assistant assistantStart)

mkdir -p "$work/ORVEX_K7/autosave"
"$build/sim/orvex_e2e_settings" "$work/ORVEX_K7" telescopeGuiding=l guideStarMaskRadius=15
preferences="$work/ORVEX_K7/autosave/orvex_k7_guiding.ini"
printf 'lostStarWaitSec=60\nassistantSeconds=60\n' >"$preferences"
control="$work/control"
: >"$control"
start_simulator sim --seed 7 --control "$control"
start_display 1800x1100
start_program

autosave="$work/ORVEX_K7/autosave"
main=$(window_of "ORVEX K7 USB2 Camera Software")

# The guide camera: frames and a star.
select_guide_star "$main"
click "$guider" "${at[guide_id2]}"
sleep 1

# The assistant: a minute's watch, then its recommendations applied.
xdotool windowactivate --sync "$main" key alt+v
sleep 0.5
xdotool key n
assistant=$(window_of "Guiding Assistant")
click "$assistant" "${at[assistantStart]}"
sleep 62
shot assistant-report
# The report moves the button down: it is pressed by its key, Alt+A, until
# the watch has ended and the button takes it.
for _ in $(seq 30); do
  xdotool windowactivate --sync "$assistant" key alt+a
  sleep 1
  grep -q '^guiderRaDeadBandPx=0\.[0-9]' "$preferences" && break
done
grep -q '^guiderRaDeadBandPx=0\.[0-9]' "$preferences" ||
  fail "the assistant's recommended dead bands were not saved: $(cat "$preferences")"
grep '^guider.*DeadBandPx' "$preferences"

# Guiding, and a cloud.
xdotool windowactivate --sync "$main" key ctrl+g
guider=$(window_of "Auto Guider Camera Control")
click "$guider" "${at[guide_id878]}"
window_of "Guiding Info" 200 >/dev/null
sleep 8
echo "cloud:0:30:0" >"$control"
window_of "Star lost - waiting" 300 >/dev/null
shot waiting-through-the-cloud
sleep 40
shot after-the-cloud
log=$(ls "$autosave"/guide-*.csv)
# The run's frames, "L" lost and "G" guided, in order: some guided, then
# lost ones, then guided ones again.
frames=$(awk -F, '$1 == "run" { s = "" } $1 == "frame" { s = s ($NF == "1" ? "L" : "G") } END { print s }' "$log")
echo "guide frames: $frames"
[[ "$frames" =~ ^G+L+G+$ ]] || fail "the guide log does not show guiding resumed after lost frames: $frames"
echo "end to end guiding through a cloud: OK"
