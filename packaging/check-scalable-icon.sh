#!/usr/bin/env bash
# The scalable icon and the PNG icons are two drawings of one picture: the SVG for desktops
# that scale, the PNGs drawn at build time. Renders the SVG at 256 pixels and compares it with
# the drawn 256-pixel icon, so that a change to one drawing without the other fails here.
#   check-scalable-icon.sh <icon.svg> <icon-256.png>
set -euo pipefail
svg=$1 png=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rsvg-convert -w 256 -h 256 "$svg" -o "$work/svg.png"
# Normalised root-mean-square difference over all channels, alpha included. The two renderers
# differ only in anti-aliasing (about 0.0035); a changed colour or shape gives several times
# more.
difference=$( (compare -metric RMSE "$work/svg.png" "$png" null: 2>&1 || true) | sed -n 's/.*(\(.*\)).*/\1/p')
echo "difference: $difference"
awk -v d="$difference" 'BEGIN { exit !(d != "" && d < 0.01) }'
