#!/usr/bin/env bash
# Runs a program on an X server of its own (Xvfb, on the first free display) with the
# openbox window manager, as the program's windows run on a user's desktop: windows are
# framed, raised, activated and stacked by the window manager.  Listing the tests needs no
# display.  Both servers end with the program.
#   tests/desktop/on_desktop.sh PROGRAM [ARGUMENTS...]
set -u
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done

work="$(mktemp -d)"
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  # An X server busy with a client that has just gone may not end on a plain kill: after
  # five seconds it is killed for good, so that the test never waits on it.
  for pid in "${pids[@]}"; do
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap finish EXIT

# Waits up to 60 seconds (a busy machine) for a command to succeed.
await() {
  local what="$1"
  shift
  for _ in $(seq 1 1200); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "$what did not come up" >&2
  [ -f "$work/xvfb.log" ] && cat "$work/xvfb.log" >&2
  exit 1
}

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
await "Xvfb" grep -q '[0-9]' "$work/display"
export DISPLAY=":$(head -n1 "$work/display" | tr -dc 0-9)"

# The window manager is ready once it has announced itself on the root window.  On a busy
# machine it may fail to open the display it was given and end at once: it is started
# again, a few times at most.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in 1 2 3 4 5; do
  openbox --sm-disable >>"$work/openbox.log" 2>&1 &
  openbox_pid=$!
  pids+=($openbox_pid)
  for _ in $(seq 1 600); do
    wm_ready && break 2
    kill -0 "$openbox_pid" 2>/dev/null || break
    sleep 0.05
  done
done
wm_ready || { echo "openbox did not come up" >&2; cat "$work/openbox.log" >&2; exit 1; }

# Line-buffered output: a test stopped by its timeout still shows how far it went.  stdbuf
# preloads its library, which a sanitized test would otherwise refuse to run after.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" QT_QPA_PLATFORM=xcb stdbuf -oL -eL "$@"
