#!/usr/bin/env bash
# `tarnwell --run` under GNU parallel, two jobs at a time, over 100 PDFs in
# two folders, four of them damaged: every good file gets its image-free
# result, the damaged ones are named on stderr, and parallel's exit status
# counts the jobs that had a failure.
#   under_parallel.sh PROGRAM MAKE_PDF_FIXTURE
set -euo pipefail

program="$1"
maker="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# No display at all, and settings, cache and desktop of this test alone.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME/Desktop" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$work/in/First folder" \
    "$work/in/Second"

"$maker" jpeg-image "$work/photo.pdf" 2
"$maker" lossless-image "$work/flat.pdf" 2
"$maker" text-only "$work/text.pdf" 2
"$maker" damaged "$work/damaged.pdf"
good=()
damaged=()
for folder in "First folder" Second; do
    for i in $(seq -w 1 48); do
        kinds=(photo flat text)
        file="$work/in/$folder/report $i.pdf"
        cp "$work/${kinds[$((10#$i % 3))]}.pdf" "$file"
        good+=("$file")
    done
    for name in "broken one.pdf" "empty.pdf"; do
        file="$work/in/$folder/$name"
        damaged+=("$file")
    done
    cp "$work/damaged.pdf" "$work/in/$folder/broken one.pdf"
    : >"$work/in/$folder/empty.pdf"
done
[ "$(find "$work/in" -name '*.pdf' | wc -l)" -eq 100 ] || fail "not 100 inputs"

status=0
find "$work/in" -name '*.pdf' -print0 |
    parallel -0 -X -j 2 --joblog "$work/joblog" "$program" --run --beside-originals \
        >"$work/out" 2>"$work/err" || status=$?
cat "$work/err"

# The work was shared out, and the status counts the jobs that failed.
jobs="$(tail -n +2 "$work/joblog" | wc -l)"
failed_jobs="$(tail -n +2 "$work/joblog" | awk -F'\t' '$7 != 0' | wc -l)"
[ "$jobs" -ge 2 ] || fail "parallel ran $jobs job(s), not two or more"
[ "$failed_jobs" -ge 1 ] || fail "no job reported a failure"
[ "$status" -eq "$failed_jobs" ] || fail "parallel's status $status, failed jobs $failed_jobs"
tail -n +2 "$work/joblog" | awk -F'\t' '$7 != 0 && $7 != 1 { exit 1 }' ||
    fail "a job ended with a status other than 0 or 1"

for file in "${good[@]}"; do
    result="${file%.pdf}_NoImg.pdf"
    [ -f "$result" ] || fail "no result for $file"
    images="$(pdfimages -list "$result" | tail -n +3 | wc -l)"
    [ "$images" -eq 0 ] || fail "$result keeps $images image(s)"
    qpdf --check "$result" >/dev/null || fail "qpdf finds faults in $result"
done
for file in "${damaged[@]}"; do
    [ ! -e "${file%.pdf}_NoImg.pdf" ] || fail "a result for the damaged $file"
    [ "$(grep -c -F -e "$file: " "$work/err")" -eq 1 ] || fail "$file not named once on stderr"
done
# Only the damaged files are named, each once; nothing on stdout.
named="$(grep -c -v '^tarnwell: ' "$work/err" || true)"
[ "$named" -eq "${#damaged[@]}" ] || fail "$named lines name files, not ${#damaged[@]}"
[ ! -s "$work/out" ] || fail "something on stdout"
# One summary per job; no settings written, no tool file left.
[ "$(grep -c '^tarnwell: ' "$work/err")" -eq "$jobs" ] || fail "not one summary per job"
[ -z "$(ls -A "$XDG_CONFIG_HOME")" ] || fail "settings were written"
[ -z "$(find "$XDG_CACHE_HOME" -type f)" ] || fail "a tool file was left behind"
[ -z "$(find "$work/in" -name '.cpdf-*')" ] || fail "an unfinished file was left behind"
echo "ok: $jobs jobs, $failed_jobs with failures, ${#good[@]} results"
