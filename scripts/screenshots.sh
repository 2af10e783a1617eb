#!/usr/bin/env bash
# Takes a screenshot of every window (main, About, both calculators with a result, the scene
# planner with a stack) and of the scene planner's picture alone (a stack of nine shots, a sharp
# zone to infinity) in German and in English, in the default colours and under the dark GTK
# theme (Adwaita:dark), into docs/screenshots/, driving the real program on a virtual X server
# with its keyboard, as a user does.
# Usage: scripts/screenshots.sh [path-to-kestrova]   (default: the release build, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-}
if [ -z "$binary" ]; then
  bash scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target kestrova
  binary=build/release/src/app/kestrova
fi
# The program and the driver meet on the accessibility bus of a private D-Bus session; the
# driver reads the windows from there to find the controls it presses. Debian's interpreter
# has python3-pyatspi.
dbus-run-session -- /usr/bin/python3 -W ignore::DeprecationWarning scripts/screenshots.py \
  "$binary" docs/screenshots 2>&1 |
  grep -v -e 'Failed to set fd limit' -e 'Activating service name' -e 'Successfully activated' \
    -e 'SpiRegistry daemon is running'
