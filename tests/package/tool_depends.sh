#!/usr/bin/env bash
# How the package's dependencies on the carried tool are worked out
# (cmake/ToolDepends.cmake), one tool file per case.
#   tool_depends.sh TOOL_DEPENDS_CMAKE AN_ELF_PROGRAM_ON_QT THE_CONFIGURED_TOOL
set -uo pipefail
script="$1"
qt_program="$2"
tool="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

depends_of() { # file -> prints the Depends list; fails as the script does
    cmake -DTOOL="$1" -DWORK="$work/scratch" -P "$script" 2>"$work/errors"
}
script_file() { # name first-line
    printf '%s\nbody\n' "$2" >"$work/$1"
    chmod +x "$work/$1"
    echo "$work/$1"
}

# case | tool file | expected: exact list, "~regex" for a match, or "fails"
while IFS='|' read -r name file expected; do
    if got="$(depends_of "$file")"; then status=ok; else status=fails; fi
    case "$expected" in
    fails) [ "$status" = fails ] && pass=1 || pass=0 ;;
    "~"*) [ "$status" = ok ] && [[ "$got" =~ ${expected#\~} ]] && pass=1 || pass=0 ;;
    *) [ "$status" = ok ] && [ "$got" = "$expected" ] && pass=1 || pass=0 ;;
    esac
    if [ "$pass" = 1 ]; then
        echo "PASS: $name"
    else
        echo "FAIL: $name: got '$got' ($status), expected '$expected'"
        sed 's/^/    /' "$work/errors"
        failures=$((failures + 1))
    fi
done <<CASES
script through env|$(script_file front.pl '#!/usr/bin/env perl')|perl-base
env with blanks and an argument|$(script_file spaced '#!  /usr/bin/env   perl -w')|perl-base
interpreter named by its path|$(script_file run.sh '#!/bin/bash')|bash
interpreter under /usr/bin recorded under /bin|$(script_file run2.sh '#!/usr/bin/bash')|bash
interpreter behind a link|$(script_file link.sh '#!/bin/sh')|dash
interpreter no package holds|$(script_file local '#!/usr/bin/env no-such-interpreter-here')|fails
program on Qt: its libraries, versioned|$qt_program|~(^|, )libqt6core6 \(>= [0-9.]+\)(,|$)
program on Qt: the C library too|$qt_program|~(^|, )libc6 \(>= [0-9.]+\)(,|$)
neither program nor script|$(script_file notes.txt 'just text')|fails
missing file|$work/none|fails
the tool this build carries|$tool|~^[a-z0-9][a-z0-9.+-]+( \([^)]*\))?(, [a-z0-9][a-z0-9.+-]+( \([^)]*\))?)*$
CASES
# With the program beside the tool, each library's package is named once:
# twice, at two versions, is a package apt may refuse.
if together="$(cmake -DTOOL="$tool" -DPROGRAMS="$qt_program" -DWORK="$work/scratch" \
    -P "$script" 2>"$work/errors")"; then
    names="$(tr ',' '\n' <<<"$together" | sed 's/^ *//; s/ .*//' | sort)"
    if [ -n "$(uniq -d <<<"$names")" ]; then
        echo "FAIL: tool and program together: named twice: $(uniq -d <<<"$names" | tr '\n' ' ')"
        failures=$((failures + 1))
    elif ! grep -qx libqt6core6 <<<"$names"; then
        echo "FAIL: tool and program together: the program's libraries are missing: $together"
        failures=$((failures + 1))
    else
        echo "PASS: tool and program together"
    fi
else
    echo "FAIL: tool and program together: $(cat "$work/errors")"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
