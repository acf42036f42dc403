#!/usr/bin/env bash
# End-to-end: the real program in a real X window (run under xvfb-run).
# Adds three PDFs through the file dialog, starts the run, reads the closing
# message (copied out of it with Ctrl+C), checks that the tool file is gone
# and checks the image-free copies with poppler and qpdf.
#   e2e.sh PROGRAM MAKE_PDF_FIXTURE [SCREENSHOT_DIR]
set -euo pipefail

program="$1"
maker="$2"
shots="${3:-}"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "$shots" ] && import -window root "$shots/e2e-failure.png" 2>/dev/null || true
    exit 1
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME/Desktop" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/in put"
chmod 700 "$XDG_RUNTIME_DIR"
inputs=(one two three)
for name in "${inputs[@]}"; do
    "$maker" jpeg-image "$work/in put/$name.pdf" 2
done
sha256sum "$work/in put/"*.pdf >"$work/inputs.sha"

"$program" &
pid=$!
window="$(xdotool search --sync --onlyvisible --name '^Tarnwell$' | head -1)"
# The designed area lies below the menu bar: the window is taller than the
# area's 447 pixels by the bar's height.
bar=$(( $(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p') - 447 ))
[ "$bar" -ge 0 ] || fail "the window is lower than its designed area"
click() { # x y in the designed area's coordinates
    xdotool mousemove --window "$window" "$1" "$(( $2 + bar ))" click 1
}
wait_for_windows() { # count: waits until the program shows exactly that many windows
    for _ in $(seq 1 600); do
        [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -eq "$1" ] && return 0
        sleep 0.1
    done
    fail "expected $1 windows of the program"
}
focused_dialog() {
    for w in $(xdotool search --onlyvisible --pid "$pid"); do
        [ "$w" != "$window" ] && echo "$w" && return 0
    done
}

# Add PDF File(s): the dialog opens; type the folder, then the three names.
click 136 196
wait_for_windows 2
dialog="$(focused_dialog)"
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool type --delay 20 "$work/in put/"
xdotool key Return
sleep 0.5
xdotool type --delay 20 '"one.pdf" "two.pdf" "three.pdf"'
xdotool key Return
wait_for_windows 1

# Start Removing, screenshot while the bar shows the file being processed.
click 268 390
sleep 0.3
if [ -n "$shots" ]; then import -window root "$shots/e2e-running.png"; fi

# The closing message is the next window of the program: read it.
wait_for_windows 2
sleep 0.3
if [ -n "$shots" ]; then import -window root "$shots/e2e-done.png"; fi
xdotool windowfocus --sync "$(focused_dialog)"
sleep 0.2
xdotool key ctrl+c
sleep 0.3
text="$(xclip -o -selection clipboard 2>/dev/null)" || fail "nothing copied from the closing message"
# "Done." first, then what the copies saved, then each copy with its sizes.
[ "$(printf '%s\n' "$text" | head -n 1)" = "Done." ] ||
    fail "the closing message reads \"$text\", not \"Done.\" first"
printf '%s\n' "$text" | grep -Eq '^3 copies written: [0-9.]+ (bytes|kB|MB) before, [0-9.]+ (bytes|kB|MB) after \([0-9]+ % smaller\)\.$' ||
    fail "the closing message gives no sizes: \"$text\""
[ "$(printf '%s\n' "$text" | grep -c ': [0-9.]* [kMB]*[a-z]* before, .* after\.$')" = 3 ] ||
    fail "the closing message does not list the three copies: \"$text\""
xdotool key Return
wait_for_windows 1

# The run removed the tool file it placed.
tool="$XDG_CACHE_HOME/tarnwell-$(id -u)/cpdf"
[ -d "$(dirname "$tool")" ] || fail "the run placed no tool in $(dirname "$tool")"
[ ! -e "$tool" ] || fail "the tool file $tool is still there after the run"

for name in "${inputs[@]}"; do
    out="$HOME/Desktop/${name}_NoImg.pdf"
    [ -f "$out" ] || fail "no output $out"
    images="$(pdfimages -list "$out" | tail -n +3 | wc -l)"
    [ "$images" -eq 0 ] || fail "$out still has $images images"
    qpdf --check "$out" >/dev/null || fail "$out does not pass qpdf --check"
    [ "$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')" = 2 ] || fail "$out lost pages"
    diff <(pdftotext "$work/in put/$name.pdf" -) <(pdftotext "$out" -) >/dev/null ||
        fail "$out lost text"
done
sha256sum --quiet -c "$work/inputs.sha" || fail "an input changed"
echo "e2e: \"Done.\" read, tool file removed, three copies without images, inputs unchanged"
