#!/usr/bin/env bash
# Renders the application icon, packaging/icons/org.tarnwell.Tarnwell.svg,
# into the PNG sizes the desktop's icon theme installs. Run after changing the
# drawing; the results are committed. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
icons="$(cd "$(dirname "${BASH_SOURCE[0]}")/../packaging/icons" && pwd)"
# Named after the application id, as the desktop entry and metainfo name it.
name=org.tarnwell.Tarnwell
for size in 16 24 32 48 64 128 256; do
    mkdir -p "$icons/$size"
    rsvg-convert -w "$size" -h "$size" "$icons/$name.svg" -o "$icons/$size/$name.png"
done
