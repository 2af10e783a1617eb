#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libjpeg62-turbo-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick fonts-dejavu-core
  desktop-file-utils appstream librsvg2-bin dpkg-dev file debootstrap
  dbus at-spi2-core python3-pyatspi locales orca speech-dispatcher
  clang libclang-rt-14-dev libx11-dev libxdamage-dev
  g++-aarch64-linux-gnu googletest qemu-user
  weston qt6-wayland qt6-gtk-platformtheme gnome-themes-extra scdoc lintian bash-completion
  hugin-tools enfuse enblend exiv2 shellcheck sway wtype
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# The ARM64 cross build (preset aarch64) links the core's libraries in their arm64 build,
# installed beside the native ones (Debian multiarch).
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
  added_architecture=1
fi
packages+=(libjpeg62-turbo-dev:arm64 libasound2-dev:arm64)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ] || [ -n "${added_architecture:-}" ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales of the program's users, for the tests that run the number texts and the real
# program under them: German and French write a decimal comma, Turkish changes the case of
# 'i', Pashto's decimal separator is two bytes long. glibc knows only "C" until a locale is
# generated, and then silently behaves as "C".
locales=(de_DE.UTF-8 fr_FR.UTF-8 tr_TR.UTF-8 ps_AF.UTF-8 en_US.UTF-8)
# `locale -a` lists de_DE.UTF-8 as de_DE.utf8.
normalised() { tr '[:upper:]' '[:lower:]' | tr -d -- '-'; }
generated=$(locale -a 2>/dev/null | normalised)
wanted=()
for l in "${locales[@]}"; do
  grep -qxF "$(normalised <<<"$l")" <<<"$generated" || wanted+=("$l")
done
if [ ${#wanted[@]} -gt 0 ]; then
  for l in "${wanted[@]}"; do
    pattern="^# *${l//./\\.} UTF-8\$"
    if grep -qE "$pattern" /etc/locale.gen; then
      "${sudo_cmd[@]}" sed -i -E "s/$pattern/$l UTF-8/" /etc/locale.gen
    elif ! grep -qxF "$l UTF-8" /etc/locale.gen; then
      # Debian lists some locales under their bare name only (ps_AF); the tests ask for the
      # name with its character set.
      echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  done
  "${sudo_cmd[@]}" locale-gen --keep-existing
fi
