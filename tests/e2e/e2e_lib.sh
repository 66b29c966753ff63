# What the end-to-end scripts share, sourced after they set `here` and
# `build`: a work folder cleaned of its processes on exit, the simulator
# daemon, a display with openbox, the program, and the xdotool steps a user
# takes. Each script keeps its own story.

# e2e_begin <name>: the work folder orvex-<name>-XXXXXX (printed) in
# $ORVEX_E2E_ROOT (default /tmp), a private device folder for the simulator
# and the program (ORVEXIO_DEVICE_DIR, so that runs side by side never meet),
# and the clean-up of every process started through these functions.
e2e_begin() {
  local root="${ORVEX_E2E_ROOT:-/tmp}"
  mkdir -p "$root"
  work="$(mktemp -d "$root/orvex-$1-XXXXXX")"
  echo "work folder: $work"
  # Kept short under /tmp: a socket's path has room for 107 bytes only.
  ORVEXIO_DEVICE_DIR="$(mktemp -d /tmp/orvexio-XXXXXX)"
  export ORVEXIO_DEVICE_DIR
  # The program runs on the display started here, never offscreen.
  unset QT_QPA_PLATFORM
  pids=()
  trap e2e_cleanup EXIT
}
e2e_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$ORVEXIO_DEVICE_DIR"
}

fail() { echo "FAILED: $*" >&2; import -window root "$work/failure.png" 2>/dev/null || true; exit 1; }

# Where controls of the program's dialogs lie, from the same layout drawn
# offscreen (orvex_dialog_screenshots --where).
where() { QT_QPA_PLATFORM=offscreen "$build/tests/orvex_dialog_screenshots" --where "$@" 2>/dev/null; }

# start_simulator <log name> <options...>: orvexio-sim, waited for until it
# serves; its pid in `simulator`.
start_simulator() {
  local log="$work/$1.log"; shift
  "$build/sim/orvexio-sim" "$@" 2>"$log" & simulator=$!; pids+=($simulator)
  for _ in $(seq 50); do grep -q serving "$log" && return; sleep 0.1; done
  fail "the simulator does not serve: $(cat "$log")"
}

# start_display <width>x<height>: Xvfb with openbox as the window manager.
start_display() {
  Xvfb -displayfd 3 -screen 0 "$1x24" 3>"$work/display" 2>/dev/null & pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & pids+=($!); sleep 1; fi
}

# The program, with the work folder as its home; its pid in `program`.
start_program() {
  HOME="$work" XDG_RUNTIME_DIR="$work" "$build/orvex-k7" >"$work/program.log" 2>&1 & program=$!; pids+=($program)
}

# window_of <title part> [tenths of a second to wait, default 100]
window_of() {
  for _ in $(seq "${2:-100}"); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) && [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
  fail "no window \"$1\""
}
click() { xdotool mousemove --window "$1" $2 click 1; }  # window, "x y"
shot() { sleep 0.5; import -window root "$work/$1.png"; echo "screenshot $1.png"; }
# wait_for_file <path> <tenths of a second>
wait_for_file() { for _ in $(seq "$2"); do [ -f "$1" ] && { sleep 0.5; return; }; sleep 0.1; done; fail "no $1"; }

# answer_box <title part> [screenshot name] [tenths of a second to wait,
# default 300]: OK on the message box, after the screenshot when named.
answer_box() {
  local box; box=$(window_of "$1" "${3:-300}")
  [ -n "${2:-}" ] && shot "$2"
  xdotool windowactivate --sync "$box" key Return
  sleep 0.5
}

# select_guide_star <main window> [screenshot of the frames] [screenshot of
# the pick]: the guide camera dialog (Ctrl+G) takes frames for 4 s, then the
# brightest star of the last one, away from the edges, is picked with
# "Select Guide Star". Sets `guider` (the dialog's window) and `star_x`,
# `star_y`; needs at[guide_id823], at[guide_id824] and at[guide_id822].
select_guide_star() {
  xdotool windowactivate --sync "$1" key ctrl+g
  guider=$(window_of "Auto Guider Camera Control")
  click "$guider" "${at[guide_id823]}"
  sleep 4
  click "$guider" "${at[guide_id824]}"
  sleep 1.5
  [ -n "${2:-}" ] && shot "$2"
  read -r star_x star_y < <(python3 "$here/tests/e2e/brightest.py" "$work/ORVEX_K7/ORVEX_K7G.bmp" 30)
  echo "guide star at $star_x $star_y"
  click "$guider" "${at[guide_id822]}"
  xdotool mousemove --window "$guider" $((star_x + 10)) $((star_y + 45)) click 1
  answer_box "ORVEX_K7" "${3:-}"
}
