#!/usr/bin/env bash
# Runs one module of the end-to-end suite inside its own D-Bus session, so that the program
# and the test meet on a private accessibility bus.
#   run.sh <kestrova binary> <test module>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export KESTROVA_BINARY=$1
export PYTHONPATH=$here${PYTHONPATH:+:$PYTHONPATH}

# The accessibility bus's launcher puts the bus's socket at a fixed name under
# $XDG_RUNTIME_DIR/at-spi (under ~/.cache when that is unset): a second suite at the same time
# would take over the first one's socket, and its programs would register on the other bus.
# A runtime directory of its own keeps each run's bus private.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-e2e-bus-XXXXXX")
trap 'rm -rf "$runtime"' EXIT
# A display or bus address of the caller's session would lead the accessibility library to
# that session's bus instead (it reads the display's root window first): the suite's own
# displays are given to each program it starts.
unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
export XDG_RUNTIME_DIR=$runtime

# Debian's interpreter: python3-pyatspi is installed for it, whatever else is on PATH.
# pyatspi reaches the interfaces through calls its library has since renamed: not our
# warnings to read.
dbus-run-session -- /usr/bin/python3 -W ignore::DeprecationWarning -m unittest -v "$2" 2>&1 |
  grep -v -e 'Failed to set fd limit' -e 'Activating service name' -e 'Successfully activated' \
    -e 'SpiRegistry daemon is running'
