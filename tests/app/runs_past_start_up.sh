#!/usr/bin/env bash
# The built program, started on a virtual X server, kept running well past the moments that
# start-up arms (its two-second wait for the first paint), then ended as a user ends it with
# Ctrl+X. It must exit with status 0 and without any report of a sanitizer: in the sanitizer
# build a callback that fires into a returned stack frame is a stack-use-after-return.
#   runs_past_start_up.sh <kestrova binary>
set -euo pipefail
# In a session bus of its own, as on a desktop: without any, the D-Bus library's failed
# connection leaves a buffer that the leak checker would report at the end.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- bash "$0" "$@"
fi
binary=$(realpath "$1")
# Catches writes into returned frames, also where the caller set other sanitizer options.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_stack_use_after_return=1"

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-start-up-XXXXXX")
xvfb=
program=
cleanup() {
  set +e
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  if [ -s "$work/output" ]; then
    echo "--- the program's output:" >&2
    cat "$work/output" >&2
  fi
  exit 1
}

# A display number that no other server uses: Xvfb picks it and writes it when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ended before it served a display"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb served no display within 60 s"
export DISPLAY=":$(head -n1 "$work/display")"

mkdir "$work/cwd" "$work/runtime"
chmod 700 "$work/runtime"
(cd "$work/cwd" &&
  exec env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 "$binary" >"$work/output" 2>&1) &
program=$!

title='^Hyperfocal Distance / Depth of Field and Bracketing Calculator$'
window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --pid "$program" --name "$title" 2>/dev/null | head -n1) ||
    true
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || fail "the program ended before its main window was shown"
  sleep 0.1
done
[ -n "$window" ] || fail "no main window within 60 s"

# Past the start-up's two seconds, counted from the main window's showing (later than their
# start), with the message loop running.
sleep 3
kill -0 "$program" 2>/dev/null || fail "the program ended on its own while it was running"

# No window manager runs here: the focus is given directly, then Ctrl+X (File > Exit).
xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+x
status=
for _ in $(seq 600); do
  if ! kill -0 "$program" 2>/dev/null; then
    status=0
    wait "$program" || status=$?
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the program did not end within 60 s of Ctrl+X"
program=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
if grep -q -e 'Sanitizer' -e 'runtime error:' "$work/output"; then
  fail "a sanitizer reported an error"
fi
echo "ran past start-up and ended with status 0, no sanitizer report"
