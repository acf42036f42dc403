#!/bin/sh
# The window as a screen reader reads it over the accessibility bus: the
# program under a virtual X server, in a D-Bus session of its own.
#   accessibility.sh PROGRAM WORKDIR
# Exits 77 (skipped) when something the bus needs is missing.
program="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"

skip() {
    echo "SKIP: $*"
    exit 77
}
[ -x /usr/bin/python3 ] || skip "/usr/bin/python3 is missing"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
for tool in Xvfb dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"

rm -rf "$work"
mkdir -p "$work"
# The X server picks a free display itself and names it once it takes
# connections: runs side by side never share one, as the guesses of
# xvfb-run -a can when started at the same moment.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
# Polled up to a generous limit, for a loaded machine.
for _ in $(seq 1 1200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "FAIL: the X server did not start"; exit 1; }
# Debian's python3, where pyatspi lives, whatever python3 comes first on PATH.
DISPLAY=":$(cat "$work/display")" \
    dbus-run-session -- /usr/bin/python3 "$here/accessibility_tree.py" "$program" "$work"
