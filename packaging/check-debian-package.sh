#!/usr/bin/env bash
# Builds the Debian package and checks what apt will read from it: the libraries the program
# links (found by dpkg-shlibdeps) and the X11 platform plugin that Qt loads at run time among
# its dependencies, the Wayland plugin among its recommendations, the desktop files, manual
# pages and completions at their places under /usr; then lintian, Debian's own checks.
#   check-debian-package.sh <build dir> <application id>
set -euo pipefail
build=$1 id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/kestrova_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
status=0
for package in qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libasound2; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
    { echo "missing dependency: $package"; status=1; }
done
recommends=$(dpkg-deb --field "$deb" Recommends)
for package in qt6-wayland qt6-translations-l10n; do
  [[ ", $recommends," == *", $package,"* ]] || { echo "not recommended: $package"; status=1; }
done
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/kestrova ./usr/bin/kestrova-calc "./usr/share/applications/$id.desktop" \
  "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/icons/hicolor/256x256/apps/$id.png" ./usr/share/man/man1/kestrova.1.gz \
  ./usr/share/man/man1/kestrova-calc.1.gz ./usr/share/bash-completion/completions/kestrova-calc \
  ./usr/share/zsh/vendor-completions/_kestrova-calc \
  ./usr/share/fish/vendor_completions.d/kestrova-calc.fish; do
  grep -qx -- "$file" <<<"$contents" || { echo "not in the package: $file"; status=1; }
done

# Debian's own checks of the package; an error fails (warnings are printed for the reader).
lintian --fail-on error --tag-display-limit 0 "$deb" || status=1
exit $status
