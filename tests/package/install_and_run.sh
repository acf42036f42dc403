#!/usr/bin/env bash
# The package as a user meets it (run under xvfb-run, as root): made with
# cpack, installed with apt-get, the program started from the PATH with two
# PDFs, both seen in its list, the batch run, the copies checked; then the
# package purged, leaving nothing of it behind but the user's settings.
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

# A user of its own, with two PDFs, one with a blank in its name.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME/Desktop" "$HOME/Documents" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
for name in "one" "two words"; do
    "$maker" jpeg-image "$HOME/Documents/$name.pdf" 2
done

# Started as a shell user does, names relative to the current folder, the
# second name first.
(cd "$HOME/Documents" && exec tarnwell "two words.pdf" one.pdf) &
pid=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwell$' | head -1)" ||
    fail "no window"
[ -n "$window" ] || fail "no window"
sleep 1

# Both are listed: the list shows two entries, no more, no fewer. Every
# entry is an absolute path, so it starts with a "/" as tall as the line;
# counted are the runs of lines with ink in a strip at the entries' left edge,
# below the list's header.
import -window "$window" "$work/window.png"
[ -n "$shots" ] && cp "$work/window.png" "$shots/package-window.png"
rows="$(convert "$work/window.png" -crop 12x140+10+30 +repage -colorspace gray -threshold 50% \
    -depth 8 txt:- |
    awk -F'[,:()]' 'NR > 1 && $4 + 0 < 128 { ink[$2 + 0] = 1 }
        END { for (y = 0; y < 140; y++) { if (ink[y] && !was) n++; was = ink[y] } print n + 0 }')"
[ "$rows" -eq 2 ] || fail "the list shows $rows entries, not 2 (see the screenshot)"

# Start Removing; the run ends with its closing message, then only the
# window is left.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
xdotool mousemove --window "$window" 268 390 click 1
for _ in $(seq 1 600); do [ "$(windows)" -eq 2 ] && break; sleep 0.1; done
[ "$(windows)" -eq 2 ] || fail "no closing message"
for w in $(xdotool search --onlyvisible --pid "$pid"); do
    [ "$w" != "$window" ] && xdotool windowfocus --sync "$w" && xdotool key Return
done
for _ in $(seq 1 100); do [ "$(windows)" -eq 1 ] && break; sleep 0.1; done

# One image-free copy of each, on the desktop, made in the list's order.
out="$HOME/Desktop"
[ "$(ls "$out" | wc -l)" -eq 2 ] || fail "the desktop holds $(ls "$out")"
for name in "one" "two words"; do
    copy="$out/${name}_NoImg.pdf"
    [ -f "$copy" ] || fail "no copy $copy"
    file -b "$copy" | grep -q '^PDF document' || fail "$copy is no PDF: $(file -b "$copy")"
    qpdf --check "$copy" >/dev/null || fail "$copy does not pass qpdf --check"
    [ "$(pdfimages -list "$copy" | tail -n +3 | wc -l)" -eq 0 ] || fail "$copy has images"
done
[ "$out/two words_NoImg.pdf" -ot "$out/one_NoImg.pdf" ] ||
    fail "the copies were not made in the list's order"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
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

echo "package: installed, started with two PDFs, both listed and copied without images, purged"
