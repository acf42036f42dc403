#!/bin/sh
# Runs a test program as the unprivileged user "nobody" when the tests run as
# root (root reads every folder whatever its permissions). Exits 77, which
# CTest counts as skipped, when that user cannot reach the program.
program="$1"
shift
if [ "$(id -u)" != 0 ]; then
    exec "$program" "$@"
fi
as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
$as_nobody test -x "$program" || exit 77
exec $as_nobody "$program" "$@"
