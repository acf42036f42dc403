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
for tool in xvfb-run dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"

rm -rf "$work"
mkdir -p "$work"
# Debian's python3, where pyatspi lives, whatever python3 comes first on PATH.
exec xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- /usr/bin/python3 "$here/accessibility_tree.py" "$program" "$work"
