#!/usr/bin/env bash
# The INDI driver's two figures against a private simulator daemon (default
# readout of 2.5 s): how long a full frame takes from the end of its readout
# to the BLOB's arrival at a client (the driver's "Frame read" line to the
# BLOB, both as the client sees them), over several 1 s frames; and the
# driver's CPU time while a 30 s exposure runs (until its readout starts)
# and over the whole frame, readout and FITS included; and the lengths of
# 500 ms guide pulses each way as the daemon receives them.
#   bench/indi_driver.sh [build-dir] [frames]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
frames="${2:-5}"
cmake --build "$build" --target indi_orvex_k7 orvex_indi_client orvexio-sim >/dev/null

work="$(mktemp -d /tmp/orvex-indi-bench-XXXXXX)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT
export ORVEXIO_DEVICE_DIR="$work/dev" HOME="$work"
"$build/sim/orvexio-sim" --dir "$work/dev" --still --telescope-log "$work/telescope.log" 2>"$work/sim.log" & pids+=($!)
for _ in $(seq 100); do grep -q serving "$work/sim.log" && break; sleep 0.05; done
port=$((20000 + RANDOM % 30000))
indiserver -v -p "$port" -u "$work/indiserver" -r 0 "$build/drivers/indi/indi_orvex_k7" 2>"$work/server.log" & pids+=($!)
for _ in $(seq 50); do indi_getprop -p "$port" -t 1 "ORVEX K7.CONNECTION.CONNECT" >/dev/null 2>&1 && break; sleep 0.1; done
indi_setprop -p "$port" "ORVEX K7.CONNECTION.CONNECT=On"
for _ in $(seq 100); do [ "$(indi_getprop -p "$port" -1 "ORVEX K7.CONNECTION._STATE" 2>/dev/null)" = Ok ] && break; sleep 0.1; done
driver=$(sed -n "s/.*indi_orvex_k7: pid=\([0-9]*\).*/\1/p" "$work/server.log" | head -1)
[ -n "$driver" ] || { echo "no driver process in $work/server.log" >&2; exit 1; }

for i in $(seq "$frames"); do
  "$build/drivers/indi/orvex_indi_client" "$port" 1 "$work/frame.fits" light 60 2>/dev/null |
    sed -n 's/^readout to BLOB: \([0-9.]*\) ms/\1/p'
done >"$work/latency.txt"
sort -n "$work/latency.txt" | awk '{ v[NR] = $1 } END {
  printf "readout to BLOB, full frame, %d frames: median %.1f ms, min %.1f ms, max %.1f ms\n", NR, v[int((NR + 1) / 2)], v[1], v[NR] }'

ticks() { awk '{print $14 + $15}' "/proc/$driver/stat"; }
hz=$(getconf CLK_TCK)
"$build/drivers/indi/orvex_indi_client" "$port" 30 "$work/long.fits" light 90 >"$work/long.log" 2>&1 & client=$!
sleep 0.5
before=$(ticks); start=$(date +%s.%N)
sleep 29
middle=$(ticks); half=$(date +%s.%N)
wait "$client"
after=$(ticks); end=$(date +%s.%N)
awk -v t=$((middle - before)) -v hz="$hz" -v s="$start" -v e="$half" \
  'BEGIN { printf "30 s exposure, while it runs: %.2f s CPU in %.1f s, %.2f %% of one core\n", t / hz, e - s, 100 * t / hz / (e - s) }'
awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { printf "30 s exposure, readout and BLOB included: %.2f s CPU in %.1f s, %.2f %% of one core\n", t / hz, e - s, 100 * t / hz / (e - s) }'

for pulse in "TIMED_GUIDE_N;TIMED_GUIDE_S=500;0 NS 4 north" "TIMED_GUIDE_N;TIMED_GUIDE_S=0;500 NS 2 south" \
             "TIMED_GUIDE_E;TIMED_GUIDE_W=500;0 WE 8 east" "TIMED_GUIDE_E;TIMED_GUIDE_W=0;500 WE 1 west"; do
  read -r elements axis bit name <<<"$pulse"
  for _ in $(seq 10); do
    indi_setprop -p "$port" "ORVEX K7.TELESCOPE_TIMED_GUIDE_$axis.$elements"
    sleep 0.7
  done
  awk -v bit="$bit" -v name="$name" '$2 == "guide" { if ($3 == bit) on = $1; else if (on != "" && $3 == 0) { l[++n] = $1 - on; on = "" } }
    END { s = ""; for (i = 1; i <= n; i++) s = s " " l[i]; printf "500 ms pulses %s, as the daemon received them (ms):%s\n", name, s }' "$work/telescope.log"
done
