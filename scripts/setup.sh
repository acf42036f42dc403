#!/usr/bin/env bash
# Installs what Tarnwell needs on Debian, builds it, then runs it or its tests.
#   scripts/setup.sh run    build and start the program
#   scripts/setup.sh test   build and run every test
# Safe to run again and again: only what is missing is installed.
set -euo pipefail

mode="${1:-run}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARNWELL_BUILD_DIR:-$root/build}"
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# libqpdf-dev, libexpat1-dev and pkg-config build the PDF tool; zlib1g-dev builds test files;
# the packaging tools make and check the .deb (python3-debian reads its
# copyright file, devscripts' hardening-check its programs); at-spi2-core, python3-pyatspi and the D-Bus tools let a test
# read the window as a screen reader does; qt6ct sets colour themes for
# looking at the window; parallel runs `tarnwell --run` in the tests as scripts
# do; qt6-tools-dev brings lupdate and lrelease (qt6-l10n-tools) with their
# CMake functions, qt6-translations-l10n Qt's own translations of its buttons
# and dialogs; libharfbuzz-dev lets the PDF tool subset fonts-dejavu-core, the font it
# embeds for scanned text beyond WinAnsi, and tesseract-ocr makes a scanned page for its
# tests. One group per line, so additions merge cleanly.
packages=(
    build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libqpdf-dev libexpat1-dev zlib1g-dev libdeflate-dev
    fonts-liberation xvfb xauth x11-utils xdotool xclip imagemagick
    poppler-utils qpdf
    parallel
    at-spi2-core python3-pyatspi dbus dbus-bin dbus-daemon
    qt6ct
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    dpkg-dev lintian desktop-file-utils appstream librsvg2-bin man-db file
    python3-debian
    devscripts
    libharfbuzz-dev fonts-dejavu-core tesseract-ocr
    t1utils python3-fonttools fonts-urw-base35
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DTARNWELL_WARNINGS_AS_ERRORS="${TARNWELL_WARNINGS_AS_ERRORS:-OFF}"
case "$mode" in
run)
    # The program alone (with the files beside it); the tests are not needed.
    cmake --build "$build" -j "$(nproc)" --target tarnwell
    exec "$build/app/tarnwell"
    ;;
test)
    cmake --build "$build" -j "$(nproc)"
    (cd "$build" && ctest --output-on-failure)
    # The build for servers, without the window: the run without a window
    # passes its tests there too, and the program links no widget library.
    cmake -S "$root" -B "$build-server" -DCMAKE_BUILD_TYPE=Release -DTARNWELL_WINDOW=OFF \
        -DTARNWELL_WARNINGS_AS_ERRORS="${TARNWELL_WARNINGS_AS_ERRORS:-OFF}"
    cmake --build "$build-server" -j "$(nproc)" \
        --target tarnwell tst_headless tst_console make_pdf_fixture
    cd "$build-server"
    exec ctest --output-on-failure -R 'headless|console'
    ;;
esac
