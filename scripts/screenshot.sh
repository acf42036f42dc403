#!/usr/bin/env bash
# Takes the picture of the window that software centres show: the program
# started with two of its sample files under a virtual X server.
#   scripts/screenshot.sh [BUILD_DIR] [OUTPUT_PNG]
# Needs xvfb-run, xdotool and ImageMagick's import (scripts/setup.sh installs them).
# In another language: LANGUAGE=de scripts/screenshot.sh build window-de.png
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
output="$(realpath -m "${2:-$root/packaging/screenshots/window-with-files.png}")"

if [ -z "${TARNWELL_IN_XVFB:-}" ]; then
    exec env TARNWELL_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$output"
fi
# A first start in a home of its own: the picture shows none of this
# machine's settings, and short paths.
work="${TMPDIR:-/tmp}/tarnwell-screenshot"
rm -rf "$work"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_CACHE_HOME="$work/.cache"
mkdir -p "$HOME/Desktop" "$HOME/Documents"
cp "$build/app/Samples/Hill walks brochure.pdf" "$build/app/Samples/Quarterly report.pdf" \
    "$HOME/Documents/"
QT_QPA_PLATFORM=xcb "$build/app/tarnwell" "$HOME/Documents/Hill walks brochure.pdf" \
    "$HOME/Documents/Quarterly report.pdf" &
pid=$!
window="$(xdotool search --sync --onlyvisible --name '^Tarnwell$' | head -1)"
sleep 1
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "$output"
