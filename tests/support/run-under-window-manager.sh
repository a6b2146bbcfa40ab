#!/bin/bash
# run-under-window-manager.sh [--required] COMMAND [ARGUMENT...]
# Runs the command on a virtual X server of a laptop's screen (1366x768) with
# the openbox window manager, so that its windows get the title bars and frames
# of a user's desktop: DISPLAY names that server and QT_QPA_PLATFORM is xcb.
# Xvfb picks a free display itself, so that runs side by side never meet.
# Where the server or the window manager cannot start, the command runs
# offscreen all the same, with VINTARO_NO_WINDOW_MANAGER saying why (a test
# skips with that reason); with --required that is an error instead.
set -uo pipefail

required=
if [ "${1:-}" = --required ]; then
  required=1
  shift
fi

work=$(mktemp -d)
xvfb=
wm=
finish() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT

# wait_for FILE: true once the file has content, false after 20 seconds.
wait_for() {
  for _ in $(seq 200); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# start: sets DISPLAY, or sets `reason` to why it cannot and fails.
reason=
start() {
  if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
    reason="Xvfb and openbox are not installed (packages xvfb, openbox)"
    return 1
  fi
  # Xvfb writes the number of the display it took to descriptor 3.
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  if ! wait_for "$work/display"; then
    reason="Xvfb did not start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
    return 1
  fi
  export DISPLAY=:$(head -n1 "$work/display")
  openbox --sm-disable --startup "sh -c 'echo ready >$work/wm-ready'" >"$work/openbox.log" 2>&1 &
  wm=$!
  if ! wait_for "$work/wm-ready"; then
    reason="openbox did not start: $(tail -n 3 "$work/openbox.log" | tr '\n' ' ')"
    return 1
  fi
}

if start; then
  # Frames need no OpenGL, and Mesa's software driver, which Qt's GLX
  # integration would load, leaks when it is unloaded at exit.
  export QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none
  unset VINTARO_NO_WINDOW_MANAGER
else
  if [ -n "$required" ]; then
    echo "$reason" >&2
    exit 1
  fi
  export QT_QPA_PLATFORM=offscreen VINTARO_NO_WINDOW_MANAGER="$reason"
fi
"$@"
