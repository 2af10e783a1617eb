#!/usr/bin/env bash
# Runs one module of the end-to-end suite inside its own D-Bus session, so that the program
# and the test meet on a private accessibility bus.
#   run.sh <kestrova binary> <test module>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export KESTROVA_BINARY=$1
export PYTHONPATH=$here${PYTHONPATH:+:$PYTHONPATH}
# Debian's interpreter: python3-pyatspi is installed for it, whatever else is on PATH.
# pyatspi reaches the interfaces through calls its library has since renamed: not our
# warnings to read.
dbus-run-session -- /usr/bin/python3 -W ignore::DeprecationWarning -m unittest -v "$2" 2>&1 |
  grep -v -e 'Failed to set fd limit' -e 'Activating service name' -e 'Successfully activated' \
    -e 'SpiRegistry daemon is running'
