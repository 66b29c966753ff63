#!/usr/bin/env bash
# End to end: one owner of the camera at a time, the INDI driver and the
# program. Starts orvexio-sim in a private device folder and indiserver with
# indi_orvex_k7, connected to the camera; then ORVEX K7 under Xvfb with
# openbox. Ctrl+Z must show the in-use box (in-use.png) and the program
# stays up; once the driver disconnects, Ctrl+Z opens the camera dialog
# (found.png).
#   tests/e2e/indi_in_use.sh [build-dir] [screenshot-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target orvex-k7 orvexio-sim indi_orvex_k7 >/dev/null

. "$here/tests/e2e/e2e_lib.sh"
e2e_begin indi
shots="${2:-$work}"
mkdir -p "$shots"
export ORVEXIO_DEVICE_DIR="$work/dev"

start_simulator sim --still --seed 7
port=$((20000 + RANDOM % 30000))
indiserver -p "$port" -u "$work/indiserver" -r 0 "$build/drivers/indi/indi_orvex_k7" 2>"$work/server.log" & pids+=($!)
for _ in $(seq 50); do indi_getprop -p "$port" -t 1 "ORVEX K7.CONNECTION.CONNECT" >/dev/null 2>&1 && break; sleep 0.1; done
state() { indi_getprop -p "$port" -1 "ORVEX K7.CONNECTION.$1" 2>/dev/null || true; }
indi_setprop -p "$port" "ORVEX K7.CONNECTION.CONNECT=On"
for _ in $(seq 100); do [ "$(state _STATE)" = Ok ] && break; sleep 0.1; done
[ "$(state CONNECT)" = On ] || fail "the driver did not connect"

start_display 1600x1000
start_program
main=$(window_of "ORVEX K7 USB2 Camera Software")
xdotool windowactivate --sync "$main" key ctrl+z
box=$(window_of "ORVEX_K7")
sleep 0.5
import -window root "$shots/in-use.png"
xdotool windowactivate --sync "$box" key Return
sleep 1
kill -0 "$program" 2>/dev/null || fail "the program ended when the camera was in use"
if xdotool search --onlyvisible --name "ORVEX_K7|Camera Control Interface|Error" >/dev/null 2>&1; then
  fail "more than the in-use box was shown"
fi

indi_setprop -p "$port" "ORVEX K7.CONNECTION.DISCONNECT=On"
for _ in $(seq 50); do [ "$(state CONNECT)" = Off ] && break; sleep 0.1; done
xdotool windowactivate --sync "$main" key ctrl+z
window_of "Camera Control Interface" >/dev/null
sleep 0.5
import -window root "$shots/found.png"
kill -0 "$program" 2>/dev/null || fail "the program ended"
echo "screenshots: $shots/in-use.png $shots/found.png"
echo "indi in use: OK"
