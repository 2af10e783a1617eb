#!/usr/bin/env bash
# Runs one module of the end-to-end suite inside its own D-Bus session, so that the program
# and the test meet on a private accessibility bus.
#   run.sh <kestrova binary> <test module>
# KESTROVA_E2E_SESSION picks the display server (x11, sway or weston; kestrova_e2e.py).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$1
module=$2
session=${KESTROVA_E2E_SESSION:-x11}

# The accessibility bus's launcher puts the bus's socket at a fixed name under
# $XDG_RUNTIME_DIR/at-spi (under ~/.cache when that is unset): a second suite at the same time
# would take over the first one's socket, and its programs would register on the other bus.
# A runtime directory of its own keeps each run's bus private.
unprivileged=
if [ "$session" = sway ] && [ "$(id -u)" -eq 0 ]; then
  # sway refuses to run as root: the compositor, the program and the test driver run as
  # nobody. Its directory lies in /tmp, which every user can enter, whatever TMPDIR says.
  unprivileged=65534
  runtime=$(mktemp -d /tmp/kestrova-e2e-bus-XXXXXX)
else
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-e2e-bus-XXXXXX")
fi
trap 'rm -rf "$runtime"' EXIT
# A display or bus address of the caller's session would lead the accessibility library to
# that session's bus instead (it reads the display's root window first): the suite's own
# displays are given to each program it starts.
unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS SWAYSOCK
export XDG_RUNTIME_DIR=$runtime

if [ -n "$unprivileged" ]; then
  # The build tree may lie where that user cannot read it (a clone under /root): the program
  # and the suite are copied into the run's own directory, in the tree's layout (test_actions
  # reads the desktop file beside the tests). Home, temporary files and the working directory
  # are that user's own too.
  stage=$runtime/stage
  mkdir -p "$stage/tests/e2e" "$stage/packaging" "$runtime/home" "$runtime/tmp"
  cp "$binary" "$stage/kestrova"
  cp "$here"/*.py "$stage/tests/e2e/"
  cp "$here"/../../packaging/*.desktop "$stage/packaging/"
  chown -R "$unprivileged:$unprivileged" "$runtime"
  chmod 700 "$runtime"
  binary=$stage/kestrova
  here=$stage/tests/e2e
  export HOME=$runtime/home TMPDIR=$runtime/tmp USER=nobody LOGNAME=nobody
  cd "$TMPDIR"
  as_user=(setpriv "--reuid=$unprivileged" "--regid=$unprivileged" --clear-groups --)
else
  as_user=()
fi
export KESTROVA_BINARY=$binary
export PYTHONPATH=$here${PYTHONPATH:+:$PYTHONPATH}

# Debian's interpreter: python3-pyatspi is installed for it, whatever else is on PATH.
# pyatspi reaches the interfaces through calls its library has since renamed: not our
# warnings to read.
"${as_user[@]}" dbus-run-session -- /usr/bin/python3 -W ignore::DeprecationWarning \
  -m unittest -v "$module" 2>&1 |
  grep -v -e 'Failed to set fd limit' -e 'Activating service name' -e 'Successfully activated' \
    -e 'SpiRegistry daemon is running'
