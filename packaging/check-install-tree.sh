#!/usr/bin/env bash
# Installs a build into an empty folder, as a distribution package would, and checks that the
# program, its menu entry, its AppStream description and its icons land where desktops look
# for them, each icon in the size its folder promises.
#   check-install-tree.sh <build dir> <application id> <icon sizes...>
set -euo pipefail
build=$1 id=$2
shift 2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
status=0
expect() { [ -e "$root/usr/$1" ] || { echo "missing: /usr/$1"; status=1; }; }

for program in kestrova kestrova-calc; do
  expect bin/$program
  [ -x "$root/usr/bin/$program" ] || { echo "not executable: /usr/bin/$program"; status=1; }
done
for program in kestrova kestrova-calc; do
  expect share/man/man1/$program.1.gz
  expect share/bash-completion/completions/$program
  expect share/zsh/vendor-completions/_$program
  expect share/fish/vendor_completions.d/$program.fish
done
expect "share/applications/$id.desktop"
expect "share/metainfo/$id.metainfo.xml"
expect "share/icons/hicolor/scalable/apps/$id.svg"
for size in "$@"; do
  icon=share/icons/hicolor/${size}x${size}/apps/$id.png
  expect "$icon"
  if [ -e "$root/usr/$icon" ]; then
    actual=$(identify -format '%wx%h' "$root/usr/$icon")
    [ "$actual" = "${size}x${size}" ] || { echo "$icon is $actual"; status=1; }
  fi
done

# The menu entry starts the installed program and names the installed icon.
grep -qx "Exec=kestrova" "$root/usr/share/applications/$id.desktop" || { echo "Exec"; status=1; }
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || { echo "Icon"; status=1; }

# AppStream's own view of the installed tree: the description, its launchable desktop file
# and the icon found together.
# Not --strict: Debian 12's validator reports the <developer> element, which it predates, as an
# unknown tag (an info); check-metainfo.sh checks the file itself for every other finding.
appstreamcli validate-tree --no-net "$root/usr" || status=1
exit $status
