#!/usr/bin/env bash
# The .deb as cpack makes it: lintian finds no error or warning, the
# dependencies cover the program's libraries and the carried tool's needs,
# and every file is in its place.
#   check_deb.sh CPACK_CONFIG TOOL_DEPENDS_CMAKE TOOL_FILE
set -uo pipefail
config="$1"
tool_depends="$2"
tool="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cpack -G DEB -B "$work" --config "$config" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/tarnwell_*.deb)"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

lintian --fail-on error,warning --display-info "$deb" 2>&1 | tee "$work/lintian.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors or warnings"
# Not even a note on the notices, the icons, the desktop files or where
# files are placed.
grep -E '^[EWI]: [^ ]+: [^ ]*(copyright|licen[cs]e|icon|desktop|appstream|metainfo|documentation|arch-independent|usr-lib|usr-share)' \
    "$work/lintian.log" && fail "lintian notes the notices, icons or placement of files"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
names() { sed 's/ *([^)]*)//g; s/, */\n/g' | sed '/^$/d'; }
# The window's libraries, found from the program itself.
for package in libqt6core6 libqt6gui6 libqt6widgets6 libc6; do
    names <<<"$depends" | grep -qx "$package" || fail "Depends lacks $package"
done
# Whatever the carried tool needs, whether a library or an interpreter.
tool_needs="$(cmake -DTOOL="$tool" -DWORK="$work/scratch" -P "$tool_depends")" ||
    fail "the tool's needs cannot be worked out"
while IFS= read -r package; do
    names <<<"$depends" | grep -qx "$package" || fail "Depends lacks $package, which the tool needs"
done < <(names <<<"$tool_needs")
# Qt's own translations for the standard buttons in the user's language, and
# Qt's Wayland platform for Wayland sessions.
for package in qt6-translations-l10n qt6-wayland; do
    dpkg-deb -f "$deb" Recommends | names | grep -qx "$package" || fail "Recommends lacks $package"
done
for field in Package:tarnwell Section:graphics Priority:optional Architecture:"$(dpkg --print-architecture)"; do
    [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "${field#*:}" ] || fail "field ${field%%:*}"
done

dpkg-deb -c "$deb" | awk '{ print $6 $7 $8 }' | sed 's|^\./||' >"$work/contents"
while IFS= read -r entry; do
    grep -qxF "$entry" "$work/contents" || fail "the package lacks $entry"
done <<'CONTENTS'
usr/bin/tarnwell->../lib/tarnwell/tarnwell
usr/lib/tarnwell/tarnwell
usr/lib/tarnwell/HAND-M.CUR
usr/lib/tarnwell/drag.ico
usr/lib/tarnwell/Samples->../../share/tarnwell/Samples
usr/share/tarnwell/Samples/
usr/share/applications/org.tarnwell.Tarnwell.desktop
usr/share/metainfo/org.tarnwell.Tarnwell.metainfo.xml
usr/share/icons/hicolor/scalable/apps/org.tarnwell.Tarnwell.svg
usr/share/icons/hicolor/16x16/apps/org.tarnwell.Tarnwell.png
usr/share/icons/hicolor/256x256/apps/org.tarnwell.Tarnwell.png
usr/share/man/man1/tarnwell.1.gz
usr/share/doc/tarnwell/copyright
usr/share/doc/tarnwell/changelog.gz
CONTENTS
grep -v '^usr/' "$work/contents" | grep -v '^$' && fail "files outside /usr"
[ "$(grep -c '^usr/share/tarnwell/Samples/..*\.pdf$' "$work/contents")" -ge 1 ] || fail "no samples"
grep '^usr/lib/tarnwell/Samples/.' "$work/contents" && fail "samples under usr/lib"

# Both programs carry Debian's hardening: the packaged window as installed, and
# the tool it carries, which reads untrusted files (when it is a program at all).
# Control-flow marks are not asked for: Debian 12's flags do not give them, and
# its C start files lack them, so no program there has them.
dpkg-deb -x "$deb" "$work/unpacked"
hardened=("$work/unpacked/usr/lib/tarnwell/tarnwell")
[ "$(head -c 4 "$tool" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] && hardened+=("$tool")
for program in "${hardened[@]}"; do
    hardening-check --nocfprotection "$program" >"$work/hardening.log" 2>&1
    cat "$work/hardening.log"
    for feature in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' \
        'Immediate binding'; do
        grep -q "^ $feature: yes" "$work/hardening.log" ||
            fail "$(basename "$program"): $feature is not yes"
    done
done
# hardening-check knows _FORTIFY_SOURCE only by the checked calls it leaves;
# where the compiler proved every size safe it leaves the plain calls, and
# the line says "no" (as it does for both programs): every object of the
# build is checked to be compiled optimised, with the stack protector and
# _FORTIFY_SOURCE=2 in force (the last word of each kind counts).
build="$(dirname "$config")"
/usr/bin/python3 - "$build/compile_commands.json" <<'PY' || fail "objects built without hardening"
import json, re, shlex, sys
try:
    entries = json.load(open(sys.argv[1]))
except OSError as error:
    sys.exit("no compile commands: %s" % error)
unhardened = []
for entry in entries:
    words = entry.get("arguments") or shlex.split(entry["command"])
    def last(pattern):
        found = [w for w in words if re.fullmatch(pattern, w)]
        return found[-1] if found else None
    if (last(r"-fstack-protector(-strong|-all)?|-fno-stack-protector") not in
            ("-fstack-protector-strong", "-fstack-protector-all")
            or last(r"-[DU]_FORTIFY_SOURCE(=\d)?") != "-D_FORTIFY_SOURCE=2"
            or last(r"-O\d?|-Os|-Ofast|-Oz") in (None, "-O0")):
        unhardened.append(entry["file"])
print("%d objects compiled with the hardening flags" % (len(entries) - len(unhardened)))
for name in unhardened:
    print("unhardened: " + name)
sys.exit(1 if unhardened or not entries else 0)
PY

[ "$failures" -eq 0 ]
