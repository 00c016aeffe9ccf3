#!/usr/bin/env bash
# Measures drag steps on the drawing in the real window: the desktop program, maximized by
# openbox on a 1920 x 1080 virtual screen, opens a dial with every drawing option
# (bench/every_option.hvd); xdotool presses the left button on the drawing and moves the
# mouse a few pixels at a time; the program, with HELVOR_DRAG_PROBE set, prints for each
# painted step the time from its mouse event to the drawing painted and handed to the X
# server.  Prints every step's two times ("painted flushed", in ms), one per line.
#   tools/drag_time.sh BUILD_FOLDER [STEPS]
# Runs on the display of $DISPLAY when it is set, else on an Xvfb of its own; starts its
# own openbox.
set -euo pipefail
build=$(cd "$1" && pwd)
steps=${2:-40}
dial=$(cd "$(dirname "$0")/.." && pwd)/bench/every_option.hvd
for tool in xvfb-run openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh" >&2; exit 2; }
done

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$@"
fi
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

# Openbox maximizes every window, as a user maximizes the program to drag on a large dial.
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications><application class="*"><maximized>yes</maximized></application></applications>
</openbox_config>
XML
openbox --config-file "$work/rc.xml" >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

HELVOR_DRAG_PROBE=1 "$build/helvor" "$dial" >"$work/probe.txt" 2>/dev/null &
program=$!
pids+=($program)
# The main window, within a minute on a busy machine.
window=
for _ in $(seq 1 1200); do
  window=$(xdotool search --onlyvisible --pid "$program" --name "Helvor" 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "drag_time: the main window did not come up" >&2; exit 1; }
# The window maximized and its drawing painted.
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# A point of the drawing, below the menu bar, left of the memos.
x=$((X + 300))
y=$((Y + 300))
xdotool mousemove "$x" "$y"
sleep 0.3
xdotool mousedown 1
sleep 0.3
for i in $(seq 1 "$steps"); do
  # Back and forth by a few pixels, so that the dial stays in view.
  d=$(((i % 2) * 3))
  xdotool mousemove "$((x + d))" "$((y + d))"
  sleep 0.08
done
xdotool mouseup 1
sleep 0.5
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
sed -n 's/^drag step painted \([0-9.]*\) ms, flushed \([0-9.]*\) ms.*/\1 \2/p' "$work/probe.txt"
