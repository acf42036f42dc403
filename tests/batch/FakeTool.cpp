/*
 * Builds a shell script that acts like the PDF tool for batch tests, and reads back the log it
 * keeps. Each run of the script appends one tab-separated line to the file named by FAKE_TOOL_LOG.
 * ReadLog turns those lines back into Run records in run order. Both sides rely on the same seven
 * fields, in the same order.
 */
#include "FakeTool.h"

#include <QFile>

namespace FakeTool
{

// Returns the script with its build number filled in, so runs of different builds can be told
// apart in the log.
QByteArray Build(int id)
{
    // Options are read only while more than three arguments remain, so IN -o OUT are never taken
    // as options; an unknown option ends the loop and then fails the usage check with exit 2. The
    // log line is written before IN is checked, so unreadable inputs are logged too. Each copy
    // goes through a hidden temporary file beside OUT and then a rename. For "PASSWORD x", no
    // password exits 3 and a wrong one exits 4.
    QByteArray script = R"(#!/bin/sh
# Stand-in for the PDF tool, build @ID@.
# Options stand between -draft and IN, as the tool takes them.
password_fd=
allow_restricted=
scanned=plain
if [ "$1" = "-draft" ]; then
    shift
    while [ $# -gt 3 ]; do
        case $1 in
        --password-fd) password_fd=$2; shift 2 ;;
        --allow-restricted) allow_restricted=yes; shift ;;
        --show-scanned-text) scanned=shown; shift ;;
        *) break ;;
        esac
    done
    set -- -draft "$@"
fi
if [ $# -ne 4 ] || [ "$1" != "-draft" ] || [ "$3" != "-o" ]; then
    echo "usage: cpdf -draft [--show-scanned-text] IN -o OUT" >&2
    exit 2
fi
in=$2
out=$4
password=
if [ -n "$password_fd" ]; then
    password=$(cat <&"$password_fd")
    if [ -n "$FAKE_TOOL_LOG" ]; then
        printf '%s\n' "$password" >> "$FAKE_TOOL_LOG.passwords"
        tr '\0' '\n' < /proc/$$/cmdline >> "$FAKE_TOOL_LOG.cmdlines"
        tr '\0' '\n' < /proc/$$/environ >> "$FAKE_TOOL_LOG.environs"
    fi
fi
if [ -n "$FAKE_TOOL_LOG" ]; then
    if [ -e "$out" ]; then before=present; else before=absent; fi
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' @ID@ $$ "$in" "$out" "$before" "$0" "$scanned" \
        >> "$FAKE_TOOL_LOG"
fi
if [ ! -r "$in" ]; then
    echo "The input file cannot be read." >&2
    exit 1
fi
folder=$(dirname -- "$out")
# The unfinished file's name, as the tool makes it.
host=$(uname -n | tr -c 'A-Za-z0-9._\n-' '_' | cut -c1-64)
tmp="$folder/.cpdf-$host-$$"
first=$(head -n 1 -- "$in")
case $first in
"FAIL "*) echo "${first#FAIL }" >&2; exit 1 ;;
"PASSWORD "*)
    # Opens with the password on the line, or with none at all when no
    # password is asked of it ("PASSWORD " alone).
    if [ -z "$password" ] && [ -n "${first#PASSWORD }" ]; then
        echo "The input PDF is protected by a password." >&2; exit 3
    fi
    if [ -n "${first#PASSWORD }" ] && [ "$password" != "${first#PASSWORD }" ]; then
        echo "The password given does not open the input PDF." >&2; exit 4
    fi ;;
RESTRICTED)
    if [ -z "$allow_restricted" ]; then
        echo "The input PDF is encrypted and its permissions do not allow changes." >&2; exit 5
    fi ;;
NOOUT) exit 0 ;;
CRASH) kill -9 $$ ;;
HOLD) echo partial > "$tmp-0.tmp"; exec sleep 30 ;;
ALLOC) exec "$FAKE_TOOL_HOG" 2048 ;;
DONEHOLD)
    cp -- "$in" "$tmp-1.tmp" && mv -f -- "$tmp-1.tmp" "$out"
    exec sleep 30 ;;
"SLEEP "*) sleep "${first#SLEEP }" ;;
"IMAGEONLY "*) echo "image-only pages: ${first#IMAGEONLY }" ;;
CHATTER) head -c 200000 /dev/zero | tr '\0' 'x'; echo ;;
VANISH)
    if [ ! -e "$FAKE_TOOL_LOG.vanished" ]; then
        : > "$FAKE_TOOL_LOG.vanished"
        rm -f -- "$0"
        echo "Cannot find the tool file." >&2
        exit 1
    fi ;;
esac
cp -- "$in" "$tmp-1.tmp" && mv -f -- "$tmp-1.tmp" "$out"
)";
    // QByteArray::replace changes every occurrence: Build(3) puts 3 in the header comment and in
    // the first field of each log line.
    return script.replace("@ID@", QByteArray::number(id));
}

// A log that does not exist yet, because nothing ran, yields an empty list.
QList<Run> ReadLog(const QString& logPath)
{
    QList<Run> runs;
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    // The trailing newline leaves an empty last element; it has one field and is skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 7)
            continue;
        // Any value other than "present" or "shown" reads as false.
        runs.append({fields.at(0).toInt(), fields.at(1).toLongLong(),
                     QString::fromUtf8(fields.at(2)), QString::fromUtf8(fields.at(3)),
                     fields.at(4) == "present", QString::fromUtf8(fields.at(5)),
                     fields.at(6) == "shown"});
    }
    return runs;
}

} // namespace FakeTool
