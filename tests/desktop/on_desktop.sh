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

# Waits up to SECONDS for a command to succeed; 1 when it never did.
await() {
  local deadline=$((SECONDS + $1))
  shift
  while ((SECONDS < deadline)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# Ends the servers started so far for good.
end_servers() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  pids=()
}

# Starts Xvfb on a free display and openbox on it.  On a busy machine an X server now and
# then stops answering while the window manager starts, and every client then waits on it
# for ever: each question to the server has a time limit, and such a pair is ended and
# started anew.
start_desktop() {
  rm -f "$work/display"
  # Xvfb picks a free display and writes its number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  await 60 grep -q '[0-9]' "$work/display" || return 1
  export DISPLAY=":$(head -n1 "$work/display" | tr -dc 0-9)"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # The window manager is ready once it has announced itself on the root window.
  await 60 sh -c 'timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

started=no
for attempt in 1 2 3; do
  if start_desktop; then
    started=yes
    break
  fi
  echo "the X server or openbox did not come up (attempt $attempt)" >&2
  cat "$work/xvfb.log" "$work/openbox.log" >&2 2>/dev/null
  end_servers
done
[ "$started" = yes ] || exit 1

# Line-buffered output: a test stopped by its timeout still shows how far it went.  stdbuf
# preloads its library, which a sanitized test would otherwise refuse to run after.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" QT_QPA_PLATFORM=xcb stdbuf -oL -eL "$@"
