#!/usr/bin/env bash
# Renders an SVG written by voxfront-plot to a PNG with headless Chromium
# (Debian's chromium package), at the picture's own size, to look at it.
#   tools/plot/render.sh picture.svg picture.png
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "Usage: $0 INPUT.svg OUTPUT.png" >&2
  exit 2
fi
svg=$(realpath "$1")
png=$(realpath -m "$2")
browser=$(command -v chromium || command -v chromium-browser || true)
if [[ -z "$browser" ]]; then
  echo "$0: chromium not found (apt-get install chromium)" >&2
  exit 1
fi

# The picture's size, from the width and height of its root element.
size=$(grep -o -m1 '<svg [^>]*>' "$svg")
width=$(sed -n 's/.* width="\([0-9.]*\)".*/\1/p' <<<"$size")
height=$(sed -n 's/.* height="\([0-9.]*\)".*/\1/p' <<<"$size")
width=${width%.*}
height=${height%.*}
if [[ -z "$width" || -z "$height" ]]; then
  echo "$0: $1 has no width and height" >&2
  exit 1
fi

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --hide-scrollbars
  "--user-data-dir=$profile" "--screenshot=$png" "--window-size=$((width + 1)),$((height + 1))")
# Chromium's sandbox refuses to run as root.
if [[ $(id -u) -eq 0 ]]; then flags+=(--no-sandbox); fi
"$browser" "${flags[@]}" "file://$svg" >/dev/null 2>&1
[[ -s "$png" ]] || { echo "$0: chromium wrote no picture" >&2; exit 1; }
echo "$png"
