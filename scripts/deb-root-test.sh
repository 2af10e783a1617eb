#!/usr/bin/env bash
# Installs Kestrova's Debian package into a clean Debian 12 root and starts it there, as on a
# machine that has never seen the project:
#   1. debootstrap a minimal bookworm into an empty folder;
#   2. apt-get install the .deb inside it, which must pull in every library and plugin the
#      program needs (checked before anything else is installed there);
#   3. start the installed program from the menu entry's command on a virtual X server inside
#      the root, wait until its main window is mapped, check that it wrote its settings file
#      in its working directory, and end it with its Exit shortcut.
#
# Usage (as root): scripts/deb-root-test.sh [kestrova_*.deb]
#   Without an argument the package is built first (release preset, then cpack).
#   KESTROVA_DEB_ROOT=<dir> keeps the root in that folder instead of a temporary one.
# Needs debootstrap and the network path to Debian's mirror; takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

if [ "$(id -u)" -ne 0 ]; then
  echo "deb-root-test: must run as root (debootstrap and chroot)" >&2
  exit 2
fi

deb=${1:-}
if [ -z "$deb" ]; then
  bash scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target kestrova
  (cd build/release && cpack -G DEB >/dev/null)
  deb=$(ls -t build/release/kestrova_*.deb | head -1)
fi
deb=$(realpath "$deb")
echo "package: $deb"

mirror=http://deb.debian.org/debian
root=${KESTROVA_DEB_ROOT:-$(mktemp -d /var/tmp/kestrova-deb-root.XXXXXX)}
chmod 755 "$root" # apt downloads as its own user
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
  if [ -z "${KESTROVA_DEB_ROOT:-}" ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
step() { printf '[%4ds] %s\n' $((SECONDS - started)) "$*"; }

step "debootstrap bookworm (minbase) into $root"
nice -n 10 debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"

for fs in proc sys dev dev/pts; do
  mkdir -p "$root/$fs"
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }

step "apt-get install the package (pulls its dependencies)"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root nice -n 10 apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
  >"$root/tmp/install.log" 2>&1 || { tail -30 "$root/tmp/install.log"; exit 1; }
grep -E '^(Setting up|Unpacking) ' "$root/tmp/install.log" | grep -c . | xargs echo "  packages set up:"

# Every library resolves, and the X11 platform plugin that Qt loads at run time is there,
# before the test tools below bring in libraries of their own.
if in_root ldd /usr/bin/kestrova /usr/bin/kestrova-calc | grep 'not found'; then exit 1; fi
# The calculators without a window answer in the bare system (the worked example).
printf 'm\t100\t10\t35mm (Full Frame 29\302\265m)\t30\n' | in_root kestrova-calc dof --separator=. |
  grep -qxF "$(printf '30.00\t34.582\t16.089\t231.43\t215.34\t6.45\t93.5\t')" ||
  { echo "kestrova-calc dof in the installed system" >&2; exit 1; }
in_root sh -c 'ls /usr/lib/*/qt6/plugins/platforms/libqxcb.so' >/dev/null
for file in usr/share/applications/org.example.kestrova.desktop \
  usr/share/metainfo/org.example.kestrova.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/org.example.kestrova.svg \
  usr/share/icons/hicolor/48x48/apps/org.example.kestrova.png; do
  [ -f "$root/$file" ] || { echo "missing /$file" >&2; exit 1; }
done

step "man kestrova and man kestrova-calc in the installed system"
in_root nice -n 10 apt-get install -y -qq --no-install-recommends man-db >"$root/tmp/man.log" 2>&1 ||
  { tail -30 "$root/tmp/man.log"; exit 1; }
for page in kestrova:--version kestrova-calc:"kestrova-calc panorama"; do
  in_root sh -c "MANWIDTH=100 man ${page%%:*} 2>&1" | grep -qF -- "${page#*:}" ||
    { echo "man ${page%%:*} in the installed system" >&2; exit 1; }
done

step "install the virtual X server and window tools in the root"
in_root nice -n 10 apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils xdotool \
  >"$root/tmp/tools.log" 2>&1 || { tail -30 "$root/tmp/tools.log"; exit 1; }

step "start the installed program under Xvfb, end it with Ctrl+X"
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.example.kestrova.desktop")
mkdir -p "$root/home/photographer"
cat >"$root/tmp/start-and-end.sh" <<'SCRIPT'
#!/bin/sh
# Runs in a network namespace of its own: the X server's abstract socket meets no other X
# server of this machine, and the program sees no network.
set -u
command=$1
title="Hyperfocal Distance / Depth of Field and Bracketing Calculator"
# The server picks a free display itself and writes its number once it serves it.
: >/tmp/xvfb.display
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>/tmp/xvfb.display >/tmp/xvfb.log 2>&1 &
xvfb=$!
for i in $(seq 100); do [ -s /tmp/xvfb.display ] && break; sleep 0.1; done
export DISPLAY=":$(cat /tmp/xvfb.display)"
for i in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cd /home/photographer
$command >/tmp/kestrova.log 2>&1 &
program=$!
window=
for i in $(seq 150); do
  window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "the main window did not appear; program output:"
  cat /tmp/kestrova.log
  kill $program $xvfb
  exit 1
fi
xwininfo -id "$window" | grep -E 'Map State|Width|Height' | sed 's/^ */  /'
if ! xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
  kill $program $xvfb
  exit 1
fi
# No window manager runs here: give the window the focus directly, then type.
xdotool windowfocus --sync "$window" key ctrl+x
for i in $(seq 50); do kill -0 $program 2>/dev/null || break; sleep 0.1; done
if kill -0 $program 2>/dev/null; then
  echo "the program did not end on Ctrl+X"
  kill $program $xvfb
  exit 1
fi
wait $program
status=$?
kill $xvfb
exit $status
SCRIPT
unshare -n chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  sh /tmp/start-and-end.sh "$command"

settings=$root/home/photographer/INI_Sprache.ini
[ "$(cat "$settings")" = $'[Sprachwahl]\nSprachOffset=0' ] ||
  { echo "settings file in the working directory is wrong or missing" >&2; exit 1; }

step "passed: installed from the package into a clean Debian 12 root, main window shown"
