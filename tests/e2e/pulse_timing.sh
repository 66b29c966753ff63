#!/usr/bin/env bash
# Guiding pulse lengths against the simulator daemon on the real clock:
# starts orvexio-sim with a telescope log in a folder of its own, sends
# LX200 and control-box pulses of 20 ms to 1 s through the program's drive
# and prints how far the lengths the daemon received are from those asked.
#   tests/e2e/pulse_timing.sh [build-dir] [pulses-per-length]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
repeats="${2:-20}"
cmake --build "$build" --target orvexio-sim orvex_pulse_timing >/dev/null

work="$(mktemp -d /tmp/orvex-pulses-XXXXXX)"
"$build/sim/orvexio-sim" --dir "$work/dev" --still --telescope-log "$work/telescope.log" 2>"$work/sim.log" &
daemon=$!
trap 'kill $daemon 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  ls "$work/dev"/usb* >/dev/null 2>&1 && break
  sleep 0.05
done
"$build/sim/orvex_pulse_timing" "$work/dev" "$work/telescope.log" "$repeats"
