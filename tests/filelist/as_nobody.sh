#!/bin/sh
# Runs a test program as the unprivileged user "nobody" when the tests run as
# root (root reads every folder whatever its permissions). A build tree that
# user cannot reach (under /root, say) is left: the program runs from a copy
# in an open temporary folder. Exits 77, which CTest counts as skipped, when
# even the copy cannot be run.
program="$1"
shift
if [ "$(id -u)" != 0 ]; then
    exec "$program" "$@"
fi
as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
if ! $as_nobody test -x "$program"; then
    copy_folder="$(mktemp -d)"
    trap 'rm -rf "$copy_folder"' EXIT
    chmod 755 "$copy_folder"
    cp "$program" "$copy_folder/" || exit 77
    program="$copy_folder/$(basename "$program")"
    chmod 755 "$program"
    $as_nobody test -x "$program" || exit 77
    $as_nobody "$program" "$@"
    exit $?
fi
exec $as_nobody "$program" "$@"
