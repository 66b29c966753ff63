#!/usr/bin/env bash
# Builds and starts ORVEX K7 with the camera simulator standing in for the
# camera: the simulator daemon (orvexio-sim) publishes a simulated camera as
# a device node in /tmp/orvexio, where the program finds it as it would find
# a real one. The daemon is stopped when the program ends. On a machine
# without a display it starts the program under Xvfb instead, saves a
# screenshot of its window and prints where the picture is.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build" -j "$(nproc 2>/dev/null || echo 2)" --target orvex-k7 orvexio-sim

program="$here/build/orvex-k7"
simulator="$here/build/sim/orvexio-sim"
node="/tmp/orvexio/usb#vid_1781&pid_0105#sim0"

# The simulator runs in the background for as long as this script does. If
# another simulator already serves the node, this one steps back and the
# program uses that one.
"$simulator" &
simulator_pid=$!
stop_simulator() {
  kill "$simulator_pid" 2>/dev/null || true
  wait "$simulator_pid" 2>/dev/null || true
}
trap stop_simulator EXIT
for _ in $(seq 50); do
  [ -S "$node" ] && break
  kill -0 "$simulator_pid" 2>/dev/null || break
  sleep 0.1
done

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$program"
  exit $?
fi

shot="${TMPDIR:-/tmp}/orvex-k7-screenshot.png"
echo "No display found: starting ORVEX K7 under Xvfb and taking a screenshot."
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  sleep 4
  import -window root "$2"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' _ "$program" "$shot"
echo "Screenshot of the main window: $shot"
