#!/usr/bin/env bash
# Runs the end-to-end scripts (tests/e2e) against a build, one after another,
# each under its own Xvfb display against its own simulator in a private
# device folder. A script that fails keeps its work folder (screenshots,
# logs) in <build>/e2e/<script>; one that passes leaves nothing behind.
#   scripts/e2e.sh [build-dir]
# Fails when any script fails; each has 10 minutes.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
. "$here/scripts/checkout_guard.sh"
checkout_snapshot
root="$build/e2e"
rm -rf "$root"
failed=()
for name in take_photo guide dither cable_pull cloud; do
  mkdir -p "$root/$name"
  start=$(date +%s)
  if ORVEX_E2E_ROOT="$root/$name" timeout --kill-after=10 600 "$here/tests/e2e/$name.sh" "$build" \
      >"$root/$name/output.log" 2>&1; then
    echo "end to end $name: passed in $(( $(date +%s) - start )) s"
    rm -rf "${root:?}/$name"
    checkout_unchanged "end to end $name" || failed+=("$name")
  else
    echo "end to end $name: FAILED after $(( $(date +%s) - start )) s; its screenshots and logs are in $root/$name"
    tail -n 20 "$root/$name/output.log"
    failed+=("$name")
  fi
  checkout_snapshot  # a change is reported once, by the script that made it
done
rmdir "$root" 2>/dev/null || true
[ ${#failed[@]} -eq 0 ] || { echo "end-to-end scripts failed: ${failed[*]}"; exit 1; }
