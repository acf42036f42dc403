#!/usr/bin/env bash
# Takes the picture of the window that software centres show: the program
# started with two of its sample files under a virtual X server.
#   scripts/screenshot.sh [BUILD_DIR] [OUTPUT_PNG]
# Needs xvfb-run, xdotool and ImageMagick's import (scripts/setup.sh installs
# them) and unshare (util-linux, on every Debian system), with user namespaces.
# In another language: LANGUAGE=de scripts/screenshot.sh build window-de.png
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
output="$(realpath -m "${2:-$root/packaging/screenshots/window-with-files.png}")"
# The user the picture shows: a first start in an ordinary home of its own,
# so the picture shows none of this machine's settings and the paths a user
# sees, /home/alex/Documents/... and the desktop /home/alex/Desktop/.
user=alex

case "${TARNWELL_SCREENSHOT_STAGE:-}" in
"")
    # A mount namespace of its own holds the home, so nothing under the
    # machine's /home is shown, written or left behind; the picture is taken
    # there and kept here.
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/home"
    TARNWELL_SCREENSHOT_STAGE=namespace TARNWELL_SCREENSHOT_WORK="$work" \
        unshare --mount --map-root-user "$0" "$build" "$work/window.png"
    mkdir -p "$(dirname "$output")"
    cp "$work/window.png" "$output"
    echo "$output"
    exit 0
    ;;
namespace)
    # A fresh /home with the user's home in it; every other entry of the real
    # /home is put back in place, since the build may lie below it.
    stage="$TARNWELL_SCREENSHOT_WORK/home"
    mount --rbind /home "$stage"
    mount -t tmpfs -o mode=755 tmpfs /home
    for entry in "$stage"/* "$stage"/.[!.]*; do
        [ -e "$entry" ] || [ -L "$entry" ] || continue
        name="$(basename "$entry")"
        [ "$name" = "$user" ] && continue
        if [ -d "$entry" ]; then mkdir "/home/$name"; else touch "/home/$name"; fi
        mount --rbind "$entry" "/home/$name"
    done
    exec env TARNWELL_SCREENSHOT_STAGE=display \
        xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$output"
    ;;
esac

home="/home/$user"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/.runtime"
mkdir -p "$HOME/Desktop" "$HOME/Documents" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$build/app/Samples/Hill walks brochure.pdf" "$build/app/Samples/Quarterly report.pdf" \
    "$HOME/Documents/"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
(cd "$HOME" && QT_QPA_PLATFORM=xcb exec "$build/app/tarnwell" "$HOME/Documents/Hill walks brochure.pdf" \
    "$HOME/Documents/Quarterly report.pdf") &
pid=$!
window="$(xdotool search --sync --onlyvisible --name '^Tarnwell$' | head -1)"
sleep 1
import -window "$window" "$output"
