#!/usr/bin/env bash
# The package as a user meets it (run under xvfb-run, as root): made with
# cpack, installed with apt-get, the program started from the PATH with two
# PDFs, both seen in its list, the batch run, the copies checked; started
# again, its samples loaded and copied; its notices read; then the package
# purged, leaving nothing of it behind but the user's settings.
#   install_and_run.sh CPACK_CONFIG MAKE_PDF_FIXTURE [SCREENSHOT_DIR]
# Exits 77 (skipped) where it may not install packages.
set -euo pipefail
config="$1"
maker="$2"
shots="${3:-}"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a package system-wide needs root; run the tests as root to include it"
    exit 77
fi
if dpkg-query -W -f='${Status}' tarnwell 2>/dev/null | grep -q "ok installed"; then
    echo "SKIP: tarnwell is installed on this machine; this test would replace and purge it"
    exit 77
fi

work="$(mktemp -d)"
chmod 755 "$work"
pid=""
installed=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$installed" ] && apt-get remove --purge -y tarnwell >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -n "$shots" ] && import -window root "$shots/package-failure.png" 2>/dev/null || true
    exit 1
}

# Built from this build tree, as a packager would.
cpack -G DEB -B "$work/package" --config "$config" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/package/tarnwell_*.deb)"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' >"$work/contents"

# Installed the way a user installs a downloaded package. What it depends on
# is here already (the build needs it); what it recommends may need the network.
installed=yes
(cd "$work/package" && DEBIAN_FRONTEND=noninteractive apt-get install -y \
    --no-install-recommends "./$(basename "$deb")") >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install"; }
hash -r
[ "$(command -v tarnwell)" = /usr/bin/tarnwell ] || fail "tarnwell is not on the PATH"
entry=/usr/share/applications/org.tarnwell.Tarnwell.desktop
desktop-file-validate "$entry" || fail "the installed menu entry does not validate"
# "Open with": the desktop's MIME cache, refreshed by dpkg's trigger, offers
# the program for PDF files.
if command -v update-desktop-database >/dev/null; then
    grep -q '^application/pdf=.*org\.tarnwell\.Tarnwell\.desktop' \
        /usr/share/applications/mimeinfo.cache || fail "PDF files are not offered to Tarnwell"
fi

# The installed program speaks the user's language: its translations are
# inside it, Qt's own (recommended) name the parts Qt writes.
LANGUAGE=de tarnwell --help | grep -q 'Diese Hilfe anzeigen und beenden' ||
    fail "the installed program does not speak German"
env -u LANGUAGE LC_ALL=C tarnwell --help | grep -q 'Show this help and exit' ||
    fail "the installed program does not speak English in the C locale"

# A user of its own, with two PDFs, one with a blank in its name.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME/Desktop" "$HOME/Documents" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
for name in "one" "two words"; do
    "$maker" jpeg-image "$HOME/Documents/$name.pdf" 2
done

# The window of the program just started in the background, once it shows.
await_window() {
    window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwell$' | head -1)" ||
        fail "no window"
    [ -n "$window" ] || fail "no window"
    sleep 1
    # The designed area (447 pixels high) lies below the menu bar.
    bar=$(( $(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p') - 447 ))
    [ "$bar" -ge 0 ] || fail "the window is lower than its designed area"
}
click() { # x y in the designed area's coordinates
    xdotool mousemove --window "$window" "$1" "$(( $2 + bar ))" click 1
}
# How many entries the list shows. Every entry is an absolute path, so it
# starts with a "/" as tall as the line; counted are the runs of lines with
# ink in a strip at the entries' left edge, below the list's header.
listed_rows() { # screenshot-name
    import -window "$window" "$work/$1.png"
    [ -n "$shots" ] && cp "$work/$1.png" "$shots/$1.png"
    convert "$work/$1.png" -crop "12x140+10+$(( 30 + bar ))" +repage -colorspace gray -threshold 50% \
        -depth 8 txt:- |
        awk -F'[,:()]' 'NR > 1 && $4 + 0 < 128 { ink[$2 + 0] = 1 }
            END { for (y = 0; y < 140; y++) { if (ink[y] && !was) n++; was = ink[y] } print n + 0 }'
}
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
# Waits for a second window of the program (a message or question) and
# answers it with the key given.
answer_message() { # key what
    for _ in $(seq 1 600); do [ "$(windows)" -eq 2 ] && break; sleep 0.1; done
    [ "$(windows)" -eq 2 ] || fail "no $2"
    for w in $(xdotool search --onlyvisible --pid "$pid"); do
        [ "$w" != "$window" ] && xdotool windowfocus --sync "$w" && xdotool key "$1"
    done
    for _ in $(seq 1 100); do [ "$(windows)" -eq 1 ] && break; sleep 0.1; done
    [ "$(windows)" -eq 1 ] || fail "the $2 stays open"
}
# Start Removing; the run ends with its closing message, then only the
# window is left.
run_batch() {
    click 268 390
    answer_message Return "closing message"
}
# Each copy an image-free PDF.
check_copy() { # path
    [ -f "$1" ] || fail "no copy $1"
    file -b "$1" | grep -q '^PDF document' || fail "$1 is no PDF: $(file -b "$1")"
    qpdf --check "$1" >/dev/null || fail "$1 does not pass qpdf --check"
    [ "$(pdfimages -list "$1" | tail -n +3 | wc -l)" -eq 0 ] || fail "$1 has images"
}
stop_program() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

# Started as a shell user does, names relative to the current folder, the
# second name first.
(cd "$HOME/Documents" && exec tarnwell "two words.pdf" one.pdf) &
pid=$!
await_window
# Both are listed: the list shows two entries, no more, no fewer.
rows="$(listed_rows package-window)"
[ "$rows" -eq 2 ] || fail "the list shows $rows entries, not 2 (see the screenshot)"
run_batch

# One image-free copy of each, on the desktop, made in the list's order.
out="$HOME/Desktop"
[ "$(ls "$out" | wc -l)" -eq 2 ] || fail "the desktop holds $(ls "$out")"
for name in "one" "two words"; do
    check_copy "$out/${name}_NoImg.pdf"
done
[ "$out/two words_NoImg.pdf" -ot "$out/one_NoImg.pdf" ] ||
    fail "the copies were not made in the list's order"
stop_program

# The samples are shared data under /usr/share, reached beside the program
# through a relative link: "Load Sample/Example Files" lists every one of them
# (the question to open their folder answered No), and the batch copies them.
[ "$(readlink /usr/lib/tarnwell/Samples)" = ../../share/tarnwell/Samples ] ||
    fail "/usr/lib/tarnwell/Samples links to '$(readlink /usr/lib/tarnwell/Samples)'"
samples=(/usr/share/tarnwell/Samples/*.pdf)
[ -f "${samples[0]}" ] || fail "no samples in /usr/share/tarnwell/Samples"
rm -f "$out"/*
(cd "$HOME" && exec tarnwell) &
pid=$!
await_window
click 400 230
answer_message Escape "question to open the samples' folder"
rows="$(listed_rows package-samples)"
[ "$rows" -eq "${#samples[@]}" ] ||
    fail "the list shows $rows entries, not the ${#samples[@]} samples (see the screenshot)"
run_batch
[ "$(ls "$out" | wc -l)" -eq "${#samples[@]}" ] || fail "the desktop holds $(ls "$out")"
for sample in "${samples[@]}"; do
    name="$(basename "$sample" .pdf)"
    check_copy "$out/${name}_NoImg.pdf"
done
stop_program

# The installed program without a window or display: the same copies, each
# named on stdout, the settings the window wrote left byte for byte.
settings_before="$(sha256sum "$XDG_CONFIG_HOME/Vantrel/Vantrel.conf")"
mkdir "$work/headless"
(cd "$HOME/Documents" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    tarnwell --run --output-folder "$work/headless" --verbose one.pdf "two words.pdf") \
    >"$work/headless.out" 2>"$work/headless.err" ||
    fail "tarnwell --run: $(cat "$work/headless.err")"
[ "$(wc -l <"$work/headless.out")" -eq 2 ] || fail "tarnwell --run named: $(cat "$work/headless.out")"
for name in one "two words"; do
    check_copy "$work/headless/${name}_NoImg.pdf"
done
[ "$(sha256sum "$XDG_CONFIG_HOME/Vantrel/Vantrel.conf")" = "$settings_before" ] ||
    fail "tarnwell --run changed the settings"

# The notices: the copyright file in Debian's machine-readable format, and
# the licence named by the program itself.
[ "$(head -1 /usr/share/doc/tarnwell/copyright)" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file starts '$(head -1 /usr/share/doc/tarnwell/copyright)'"
version="$(tarnwell --version)" || fail "tarnwell --version"
sed -n 2p <<<"$version" | grep -q 'GPL-3\.0-or-later' ||
    fail "tarnwell --version names no GPL-3.0-or-later licence: $version"

settings="$XDG_CONFIG_HOME/Vantrel/Vantrel.conf"
grep -q '^\[Tarnwell\]' "$settings" || fail "no settings in $settings"
[ -z "$(find "$XDG_CACHE_HOME" -type f 2>/dev/null)" ] || fail "the run left files in the cache"

# Purged: not a file of the package is left, the menu no longer offers it,
# and the user's settings stay.
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y tarnwell >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get remove --purge"; }
installed=""
hash -r
if dpkg-query -W -f='${Status}' tarnwell 2>/dev/null | grep -q "installed"; then
    fail "dpkg still knows tarnwell: $(dpkg-query -W -f='${Status}' tarnwell)"
fi
dpkg -L tarnwell >/dev/null 2>&1 && fail "dpkg still lists the package's files"
while IFS= read -r path; do
    [ -z "$path" ] && continue
    # Folders other packages share stay; everything of the package's own goes.
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        case "$path" in
        /usr/lib/tarnwell* | /usr/share/doc/tarnwell*) fail "$path is left" ;;
        esac
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "$path is left"
    fi
done <"$work/contents"
[ ! -e /usr/lib/tarnwell ] || fail "/usr/lib/tarnwell is left"
[ -z "$(command -v tarnwell)" ] || fail "tarnwell is still on the PATH"
if [ -f /usr/share/applications/mimeinfo.cache ]; then
    grep -q 'org\.tarnwell\.Tarnwell' /usr/share/applications/mimeinfo.cache &&
        fail "the MIME cache still offers Tarnwell"
fi
grep -q '^\[Tarnwell\]' "$settings" || fail "the user's settings went with the package"

echo "package: installed, started with two PDFs, both listed and copied without images," \
    "its ${#samples[@]} samples loaded and copied, notices in place, purged"
