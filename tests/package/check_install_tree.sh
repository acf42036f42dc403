#!/usr/bin/env bash
# What "cmake --install" puts in place for the desktop, checked in a staging
# folder with the desktop's own validators: the menu entry, the software
# centre description, the icons, the manual page, the notices, the link on
# the PATH.
#   check_install_tree.sh BUILD_DIR VERSION
set -uo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

tree="$work/tree"
DESTDIR="$tree" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }
usr="$tree/usr"
desktop="$usr/share/applications/org.tarnwell.Tarnwell.desktop"
metainfo="$usr/share/metainfo/org.tarnwell.Tarnwell.metainfo.xml"

# The menu entry validates without a word: no error, warning or hint.
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || fail "desktop-file-validate failed"
[ -s "$work/desktop.log" ] && { cat "$work/desktop.log"; fail "desktop-file-validate complains"; }
# What the menu and "Open with" rely on.
while IFS= read -r line; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks '$line'"
done <<'KEYS'
Type=Application
Name=Tarnwell
Exec=tarnwell %F
Icon=org.tarnwell.Tarnwell
Terminal=false
Categories=Utility;FileTools;
MimeType=application/pdf;
KEYS
[ "$(grep -c '^Comment=.' "$desktop")" = 1 ] || fail "the desktop entry needs one Comment"

# The software centre's description validates against the installed tree.
appstreamcli validate-tree --no-net "$tree" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate-tree failed"; }
# Pedantic too; what it still notes is shown.
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/pedantic.log" 2>&1 ||
    fail "appstreamcli validate --pedantic failed"
cat "$work/pedantic.log"
# Nothing beyond what is known and accepted: the id's capitals (it names the
# desktop entry and icon) and, for AppStream before 1.0, the developer tag it
# does not know yet.
grep -E '^[EWIP]: ' "$work/pedantic.log" |
    grep -vE ': (cid-contains-uppercase-letter org\.tarnwell\.Tarnwell|unknown-tag developer)$' &&
    fail "appstreamcli validate --pedantic notes something new"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo states no GPL-3.0-or-later licence"
grep -q '<icon type="stock">org.tarnwell.Tarnwell</icon>' "$metainfo" ||
    fail "the metainfo names another icon"
grep -q '<launchable type="desktop-id">org.tarnwell.Tarnwell.desktop</launchable>' "$metainfo" ||
    fail "the metainfo names another desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metainfo"
# Where to report a fault, and who makes the program.
grep -q '<url type="bugtracker">https://tarnwell.org/[^<]' "$metainfo" ||
    fail "the metainfo names no bug tracker"
grep -q '<developer id="org.tarnwell">' "$metainfo" || fail "the metainfo names no developer id"
# The screenshot's stated size is that of the committed picture.
shot="$(dirname "$0")/../../packaging/screenshots/window-with-files.png"
size="$(identify -format '%wx%h' "$shot")" || fail "no screenshot $shot"
stated="$(sed -n 's/.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)".*/\1x\2/p' "$metainfo")"
[ "$size" = "$stated" ] || fail "the screenshot is $size, the metainfo says $stated"

# The icon the entry names: scalable, and every size at its own size, each a
# rendering of the drawing (a changed drawing needs scripts/draw_icons.sh).
icons="$usr/share/icons/hicolor"
icon=org.tarnwell.Tarnwell
[ -f "$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
    png="$icons/${size}x$size/apps/$icon.png"
    got="$(identify -format '%wx%h' "$png" 2>/dev/null)" || { fail "no icon $png"; continue; }
    [ "$got" = "${size}x$size" ] || fail "icon $png is $got"
    rsvg-convert -w "$size" -h "$size" "$icons/scalable/apps/$icon.svg" -o "$work/$size.png"
    differing="$(compare -metric AE -fuzz 10% "$png" "$work/$size.png" null: 2>&1)"
    [ "${differing%% *}" -le $((size * size / 100)) ] ||
        fail "icon $png is no rendering of $icon.svg ($differing pixels differ)"
done

# The program, reached through the PATH by a relative link.
[ "$(readlink "$usr/bin/tarnwell")" = ../lib/tarnwell/tarnwell ] ||
    fail "bin/tarnwell links to '$(readlink "$usr/bin/tarnwell")'"
[ -x "$usr/lib/tarnwell/tarnwell" ] || fail "no program in lib/tarnwell"
"$usr/bin/tarnwell" --version >"$work/version.txt" || fail "the linked program does not start"
[ "$(sed -n 1p "$work/version.txt")" = "Tarnwell $version" ] || fail "the linked program's version"
sed -n 2p "$work/version.txt" | grep -q 'GPL-3\.0-or-later' || fail "--version names no licence"

# The samples are shared data, found beside the program through a relative link.
[ "$(readlink "$usr/lib/tarnwell/Samples")" = ../../share/tarnwell/Samples ] ||
    fail "lib/tarnwell/Samples links to '$(readlink "$usr/lib/tarnwell/Samples")'"
[ -n "$(find "$usr/lib/tarnwell/Samples/" -name '*.pdf')" ] || fail "no samples through the link"

# The manual page reads without warnings; the notices are where Debian keeps them.
man_page="$usr/share/man/man1/tarnwell.1.gz"
man --warnings -l "$man_page" 2>"$work/man.log" >"$work/man.txt" || fail "man cannot read the page"
[ -s "$work/man.log" ] && { cat "$work/man.log"; fail "the manual page has warnings"; }
grep -q "Tarnwell $version" "$work/man.txt" || fail "the manual page names another version"
copyright="$usr/share/doc/tarnwell/copyright"
[ "$(head -1 "$copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in Debian's machine-readable format"
grep -q '^License: GPL-3+$' "$copyright" || fail "the copyright file states no GPL-3+"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "the copyright file points nowhere"
grep '@[A-Z_]\+@' "$copyright" && fail "the copyright file is not configured"
/usr/bin/python3 "$(dirname "$0")/check_copyright.py" "$copyright" "$tree" ||
    fail "the copyright file does not describe the package"
zcat "$usr/share/doc/tarnwell/changelog.gz" >"$work/changelog" || fail "no changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's last entry is not $version"
# A package built outside a Debian release goes to unstable, as Debian's own do.
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Distribution)" = unstable ] ||
    fail "the changelog's last entry is not for unstable"
[ -z "$(find "$tree" -mindepth 1 -path "$usr" -prune -o -print)" ] || fail "files outside /usr"

[ "$failures" -eq 0 ] && echo "install tree: desktop entry, metainfo, icons, manual, notices and link in place"
[ "$failures" -eq 0 ]
