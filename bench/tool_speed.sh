#!/usr/bin/env bash
# Prints how long the bundled cpdf tool takes per file: Node.js start alone,
# small files, and ~100-page files. Usage: bench/tool_speed.sh [BUILD_DIR] [RUNS]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-5}"
tool="$build/tool/cpdf"
maker="$build/tests/pdf_fixtures/make_pdf_fixture"
for needed in "$tool" "$maker"; do
    [ -x "$needed" ] || { echo "missing $needed: build first" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }

# Mean wall time in seconds of RUNS runs of the command given.
mean_seconds() {
    local start end
    start="$(now)"
    for ((i = 0; i < runs; i++)); do
        "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    done
    end="$(now)"
    echo "$start $end $runs" | awk '{ printf "%.3f", ($2 - $1) / $3 }'
}

peak_memory() {
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.0f MB", $1 / 1024 }'
    else
        echo "n/a"
    fi
}

printf '%-34s %10s %10s %12s\n' "case" "input" "seconds" "peak memory"
printf '%-34s %10s %10s %12s\n' "node start only" "-" "$(mean_seconds node -e 0)" "-"
for case_ in "text-only 3" "jpeg-image 3" "inline-image 2" "text-only 100" "jpeg-image 100"; do
    read -r kind pages <<<"$case_"
    input="$work/$kind-$pages.pdf"
    "$maker" "$kind" "$input" "$pages" 2>"$work/maker.log" || { cat "$work/maker.log" >&2; exit 1; }
    size="$(($(stat -c %s "$input") / 1024)) KB"
    seconds="$(mean_seconds "$tool" -draft "$input" -o "$work/out.pdf")"
    memory="$(peak_memory "$tool" -draft "$input" -o "$work/out.pdf")"
    printf '%-34s %10s %10s %12s\n' "$kind, $pages pages" "$size" "$seconds" "$memory"
done
echo "(mean of $runs runs each)"
