#!/usr/bin/env bash
# The INDI driver end to end: indiserver with indi_orvex_k7 against a private
# simulator daemon in a private device folder (still sky, seed 7, telescope
# log). A client connects, takes a 1 s light frame and a 0.5 s dark frame
# (FITS BLOBs: fitsverify, header, the simulator's stars where it put them),
# a subframe and a guide-head frame,
# sends guide pulses north, south, east and west (lengths from the daemon's
# log), turns the filter wheel, has out-of-range requests refused, checks
# that the camera has one owner at a time (the driver and the program's own
# discovery), pulls the camera during a 5 s exposure and takes a frame again
# once it is back.
#   indi_driver.sh DRIVER ORVEXIO_SIM INDI_CLIENT SKY_CHECK FIND_CAMERA E2E_SETTINGS
# Exits 77 (skipped) when indiserver and its tools are not installed.
set -euo pipefail
driver="$1" sim="$2" client="$3" sky_check="$4" find_camera="$5" e2e_settings="$6"
# libindi's client library (1.9.9) keeps the device tree it has read past the
# client's end, which LeakSanitizer reports when the sanitizer build runs
# this: the test client runs without the leak check; the driver keeps it.
run_client() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$client" "$@"; }

for tool in indiserver indi_getprop indi_setprop fitsverify; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup.sh installs indi-bin and fitsverify)"
    exit 77
  fi
done

work="$(mktemp -d /tmp/orvex-indi-XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  for log in "$work"/*.log; do echo "---- $log"; tail -n 120 "$log"; done >&2
  exit 1
}

# Everything private: the device folder, the program's settings (none: the
# defaults) and INDI's own configuration under HOME.
export ORVEXIO_DEVICE_DIR="$work/dev" HOME="$work"
log="$work/telescope.log"
: >"$log"

start_simulator() {
  "$sim" --dir "$work/dev" --still --seed 7 --telescope-log "$log" 2>>"$work/sim.log" & simulator=$!
  pids+=($simulator)
  for _ in $(seq 100); do grep -q "serving" "$work/sim.log" 2>/dev/null && [ -S "$work/dev/$(ls "$work/dev" | grep -v lock | head -1)" ] && return; sleep 0.05; done
  fail "the simulator does not serve"
}
start_simulator

# indiserver on a free port of its own, with a local socket of its own.
for _ in $(seq 10); do
  port=$((20000 + RANDOM % 30000))
  indiserver -p "$port" -u "$work/indiserver" -r 0 -v "$driver" 2>"$work/server.log" & server=$!
  for _ in $(seq 50); do
    indi_getprop -p "$port" -t 1 "ORVEX K7.CONNECTION.CONNECT" >/dev/null 2>&1 && break 2
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
done
pids+=($server)
kill -0 "$server" 2>/dev/null || fail "indiserver did not start"

get() { indi_getprop -p "$port" -t 3 -1 "ORVEX K7.$1"; }
set_prop() { indi_setprop -p "$port" "ORVEX K7.$1"; }
# wait_for PROPERTY VALUE TENTHS
wait_for() {
  for _ in $(seq "$3"); do [ "$(get "$1" 2>/dev/null)" = "$2" ] && return 0; sleep 0.1; done
  return 1
}
header() { head -c 28800 "$1" | fold -w 80 | LC_ALL=C grep -a "^$2 *=" | head -1; }
# has_number FILE KEY VALUE: the card's number is VALUE (to a millionth).
has_number() {
  local value
  value="$(header "$1" "$2" | sed 's/^[^=]*= *//; s| */.*||')"
  awk -v a="$value" -v b="$3" 'BEGIN { exit !(a != "" && a - b < 1e-6 && b - a < 1e-6) }' ||
    fail "$2 of $(basename "$1") is '$value', not $3"
}

set_prop "CONNECTION.CONNECT=On"
wait_for "CONNECTION._STATE" Ok 100 || fail "the driver did not connect"
wait_for "CCD_EXPOSURE._STATE" Idle 50 || fail "no CCD_EXPOSURE after connecting"
echo "connected"

# ---- Main chip: a light and a dark frame ----
run_client "$port" 1 "$work/light.fits" light 30 >"$work/client-light.log" || fail "no light frame"
fitsverify -q -e "$work/light.fits" >"$work/fitsverify.log" 2>&1 || { cat "$work/fitsverify.log"; fail "the light frame fails fitsverify"; }
has_number "$work/light.fits" EXPTIME 1
header "$work/light.fits" IMAGETYP | grep -q "'Light Frame'" || fail "IMAGETYP: $(header "$work/light.fits" IMAGETYP)"
for key in DATE-OBS PIXSIZE1 PIXSIZE2 INSTRUME; do
  [ -n "$(header "$work/light.fits" "$key")" ] || fail "no $key in the FITS header"
done
has_number "$work/light.fits" PIXSIZE1 9.8
has_number "$work/light.fits" PIXSIZE2 12.6
"$sky_check" "$work/light.fits" --seed 7 --stars 5 --within 0.5 >"$work/sky.log" || { cat "$work/sky.log"; fail "the stars are not where the simulator put them"; }
echo "light frame: $(tail -1 "$work/sky.log")"

run_client "$port" 0.5 "$work/dark.fits" dark 30 >"$work/client-dark.log" || fail "no dark frame"
fitsverify -q -e "$work/dark.fits" >/dev/null 2>&1 || fail "the dark frame fails fitsverify"
has_number "$work/dark.fits" EXPTIME 0.5
header "$work/dark.fits" IMAGETYP | grep -q "'Dark Frame'" || fail "IMAGETYP: $(header "$work/dark.fits" IMAGETYP)"
echo "dark frame: OK"

# ---- A subframe, then the guide head's whole frame ----
set_prop "CCD_FRAME.X;Y;WIDTH;HEIGHT=300;150;200;100"
run_client "$port" 0.1 "$work/sub.fits" light 30 >"$work/client-sub.log" || fail "no subframe"
fitsverify -q -e "$work/sub.fits" >/dev/null 2>&1 || fail "the subframe fails fitsverify"
has_number "$work/sub.fits" NAXIS1 200
has_number "$work/sub.fits" NAXIS2 100
set_prop "CCD_FRAME.X;Y;WIDTH;HEIGHT=0;0;500;290"
run_client "$port" 0.5 "$work/guide.fits" guide 30 >"$work/client-guide.log" || fail "no guide frame"
fitsverify -q -e "$work/guide.fits" >/dev/null 2>&1 || fail "the guide frame fails fitsverify"
has_number "$work/guide.fits" NAXIS1 500
has_number "$work/guide.fits" NAXIS2 290
has_number "$work/guide.fits" EXPTIME 0.5
echo "subframe and guide frame: OK"

# ---- Guide pulses: 500 ms each way, timed by the daemon ----
# pulse_lengths BIT: the lengths of the pulses of that guide port bit in the
# daemon's log (from the line setting it to the next one clearing it).
pulse_lengths() {
  awk -v bit="$1" '$2 == "guide" { if ($3 == bit) on = $1; else if (on != "" && $3 == 0) { print $1 - on; on = "" } }' "$log"
}
# Five pulses each way on the right line, the best within 2 ms and the
# median within 20 ms: the daemon stamps each request as it reads it, and on
# a busy machine (the suite runs beside builds) the stamps of either end come
# late by up to tens of milliseconds. bench/indi_driver.sh measures the
# lengths on a quiet machine.
# Both elements of an axis are sent, as clients do: the one not asked for is 0.
for pulse in "NS.TIMED_GUIDE_N;TIMED_GUIDE_S=500;0 4 north" "NS.TIMED_GUIDE_N;TIMED_GUIDE_S=0;500 2 south" \
             "WE.TIMED_GUIDE_E;TIMED_GUIDE_W=500;0 8 east" "WE.TIMED_GUIDE_E;TIMED_GUIDE_W=0;500 1 west"; do
  read -r element bit name <<<"$pulse"
  for _ in 1 2 3 4 5; do
    set_prop "TELESCOPE_TIMED_GUIDE_$element"
    sleep 0.7
  done
  lengths="$(pulse_lengths "$bit" | tr '\n' ' ')"
  [ "$(wc -w <<<"$lengths")" = 5 ] || fail "the daemon's log holds the $name pulses $lengths, not five"
  median="$(tr ' ' '\n' <<<"$lengths" | grep . | sort -n | sed -n 3p)"
  best="$(tr ' ' '\n' <<<"$lengths" | grep . | awk '{ d = $1 - 500; d = d < 0 ? -d : d; if (NR == 1 || d < b) b = d } END { print b }')"
  [ "$best" -le 2 ] && [ "$median" -ge 480 ] && [ "$median" -le 520 ] ||
    fail "the $name pulses lasted $lengths ms: none within 500 +- 2, or the median beyond 500 +- 20"
  echo "pulses $name: $lengths ms"
done

# ---- Filter wheel: slot 3 sends A5 01 03 A9 on the port the telescope does not use (1) ----
set_prop "FILTER_SLOT.FILTER_SLOT_VALUE=3"
wait_for "FILTER_SLOT.FILTER_SLOT_VALUE" 3 30 || fail "the filter slot did not become 3"
LC_ALL=C grep -aq "serial 1 $(printf '\xa5\x01\x03\xa9')" "$log" || fail "no filter wheel command for position 3 on port 1"
echo "filter slot 3: OK"

# ---- Refused: nothing reaches the camera ----
lines_before="$(wc -l <"$log")"
set_prop "TELESCOPE_TIMED_GUIDE_NS.TIMED_GUIDE_N;TIMED_GUIDE_S=10001;0" || true
set_prop "FILTER_SLOT.FILTER_SLOT_VALUE=9" || true
sleep 0.5
[ "$(wc -l <"$log")" = "$lines_before" ] || fail "a refused pulse or filter slot reached the camera"
wait_for "FILTER_SLOT.FILTER_SLOT_VALUE" 3 10 || fail "a refused slot changed the filter"
for seconds in -1 5401; do
  set_prop "CCD_EXPOSURE.CCD_EXPOSURE_VALUE=$seconds" || true
  wait_for "CCD_EXPOSURE._STATE" Alert 30 || fail "an exposure of $seconds s was not refused"
done
echo "out-of-range requests refused"

# ---- One owner at a time ----
"$find_camera" >"$work/find.log" && fail "the program's discovery opened the camera the driver holds"
grep -q "Sorry, the camera is in use by indi_orvex_k7 (process [0-9]*)" "$work/find.log" ||
  fail "no in-use message naming the driver: $(cat "$work/find.log")"
set_prop "CONNECTION.DISCONNECT=On"
wait_for "CONNECTION.CONNECT" Off 50 || fail "the driver did not disconnect"
"$find_camera" 3 >"$work/find-holds.log" & holder=$!
for _ in $(seq 50); do grep -q found "$work/find-holds.log" 2>/dev/null && break; sleep 0.1; done
grep -q "^found" "$work/find-holds.log" || fail "the camera the driver let go was not found"
set_prop "CONNECTION.CONNECT=On"
wait_for "CONNECTION._STATE" Alert 50 || fail "the driver connected to the camera the program holds"
wait "$holder" || true
set_prop "CONNECTION.CONNECT=On"
wait_for "CONNECTION._STATE" Ok 100 || fail "the driver did not connect once the program let go"
echo "one owner at a time: OK"

# ---- The program's settings: telescope on Com2, so the wheel is on port 0; five filters ----
mkdir -p "$work/ORVEX_K7"
"$e2e_settings" "$work/ORVEX_K7" comPortForTelescope=2 noOfFilters=5 filterNames=L,R,G,B,Ha
settings_file="$(ls "$work"/ORVEX_K7/*/orvex_k7.ini)"
before="$(md5sum <"$settings_file")"
set_prop "CONNECTION.DISCONNECT=On"
wait_for "CONNECTION.CONNECT" Off 50 || fail "the driver did not disconnect"
set_prop "CONNECTION.CONNECT=On"
wait_for "CONNECTION._STATE" Ok 100 || fail "the driver did not connect again"
wait_for "FILTER_NAME.FILTER_SLOT_NAME_5" Ha 30 || fail "the filter names are not the settings' ($(get FILTER_NAME.FILTER_SLOT_NAME_5))"
set_prop "FILTER_SLOT.FILTER_SLOT_VALUE=2"
wait_for "FILTER_SLOT.FILTER_SLOT_VALUE" 2 30 || fail "the filter slot did not become 2"
LC_ALL=C grep -aq "serial 0 $(printf '\xa5\x01\x02\xa8')" "$log" || fail "no filter wheel command for position 2 on port 0"
set_prop "FILTER_SLOT.FILTER_SLOT_VALUE=6" || true
sleep 0.5
wait_for "FILTER_SLOT.FILTER_SLOT_VALUE" 2 10 || fail "slot 6 of a five-filter wheel was not refused"
[ "$(md5sum <"$settings_file")" = "$before" ] || fail "the driver changed the program's settings file"
echo "the program's settings: OK"

# ---- The camera pulled during a 5 s exposure ----
run_client "$port" 5 "$work/pulled.fits" light 40 >"$work/client-pulled.log" & exposing=$!
sleep 2
kill -KILL "$simulator"
status=0
wait "$exposing" || status=$?
[ "$status" = 3 ] || fail "the exposure did not end in Alert (client status $status)"
# Alert by the end of the exposure plus the read's deadline (4.5 s).
alert_ms="$(sed -n 's/^Alert \([0-9]*\) ms.*/\1/p' "$work/client-pulled.log")"
[ "$alert_ms" -le 10500 ] || fail "Alert came $alert_ms ms after the exposure began"
get "CONNECTION.CONNECT" >/dev/null || fail "the driver does not answer after the camera went away"
echo "camera pulled: Alert after $alert_ms ms, the driver answers"
start_simulator
set_prop "CONNECTION.CONNECT=On"
run_client "$port" 1 "$work/after.fits" light 30 >"$work/client-after.log" || fail "no frame after the camera came back"
fitsverify -q -e "$work/after.fits" >/dev/null 2>&1 || fail "the frame after the camera came back fails fitsverify"
echo "camera back: OK"
echo "indi driver: OK"
