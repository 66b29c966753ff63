#!/usr/bin/env bash
# Builds and starts ORVEX K7. On a machine without a display it starts the
# program under Xvfb instead, saves a screenshot of its window and prints
# where the picture is.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build" -j "$(nproc 2>/dev/null || echo 2)" --target orvex-k7

program="$here/build/orvex-k7"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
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
