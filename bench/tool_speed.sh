#!/usr/bin/env bash
# Times the cpdf tool against Ghostscript's image filter on the same files,
# run alternately, and prints per-file times, the median of the per-file
# ratios tool/gs (goal: at most 0.25) and the tool's peak memory.
# Usage: bench/tool_speed.sh [BUILD_DIR] [FOLDER_OF_EXTRA_PDFS]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
extra="${2:-}"
tool="$build/tool/cpdf"
maker="$build/tests/pdf_fixtures/make_pdf_fixture"
for needed in "$tool" "$maker"; do
    [ -x "$needed" ] || { echo "missing $needed: build first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (Debian package 'time')" >&2; exit 1; }
gs="$(command -v gs || true)"
[ -n "$gs" ] || echo "Ghostscript (gs) is not installed: tool times only" >&2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"

# Files the tests make, small and large.
for case_ in "text-only 3" "jpeg-image 3" "lossless-image 3" "inline-image 2" \
    "form-xobject-image 2" "text-only 200" "jpeg-image 200" "jpeg-image 1000"; do
    read -r kind pages <<<"$case_"
    "$maker" "$kind" "$work/in/$kind-$pages.pdf" "$pages" 2>"$work/maker.log" ||
        { cat "$work/maker.log" >&2; exit 1; }
done
inputs=("$work"/in/*.pdf)
if [ -n "$extra" ]; then
    while IFS= read -r -d '' file; do inputs+=("$file"); done \
        < <(find "$extra" -maxdepth 1 -type f -iname '*.pdf' -print0 | sort -z)
fi

# Wall seconds and peak memory (KB) of one run; empty when the command failed.
measure() {
    local start end
    start="$(date +%s%N)"
    if /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>"$work/err"; then
        end="$(date +%s%N)"
        echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) / 1e9 }') $(tail -1 "$work/time")"
    fi
}

printf '%-40s %9s %8s %8s %7s %9s\n' "file" "size KB" "tool s" "gs s" "ratio" "tool MB"
ratios=()
peak=0
peak_file=""
failures=0
for input in "${inputs[@]}"; do
    name="$(basename "$input")"
    size=$(($(stat -c %s "$input") / 1024))
    rm -f "$work/tool.pdf" "$work/gs.pdf"
    read -r tool_s tool_kb < <(measure "$tool" -draft "$input" -o "$work/tool.pdf"; echo) || true
    if [ -z "${tool_s:-}" ]; then
        printf '%-40s %9s  tool failed: %s\n' "${name:0:40}" "$size" "$(head -1 "$work/err")"
        failures=$((failures + 1))
        continue
    fi
    gs_s="-"
    ratio="-"
    if [ -n "$gs" ]; then
        read -r gs_s _ < <(measure "$gs" -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite \
            -dFILTERIMAGE -o "$work/gs.pdf" "$input"; echo) || true
        if [ -n "${gs_s:-}" ] && awk -v g="$gs_s" 'BEGIN { exit !(g > 0) }'; then
            ratio="$(awk -v t="$tool_s" -v g="$gs_s" 'BEGIN { printf "%.3f", t / g }')"
            ratios+=("$ratio")
        else
            gs_s="${gs_s:-fail}"
        fi
    fi
    if [ "$tool_kb" -gt "$peak" ]; then
        peak="$tool_kb"
        peak_file="$name"
    fi
    printf '%-40s %9s %8s %8s %7s %9.0f\n' "${name:0:40}" "$size" "$tool_s" "$gs_s" "$ratio" \
        "$(awk -v k="$tool_kb" 'BEGIN { print k / 1024 }')"
done

echo
echo "files: ${#inputs[@]}, tool failures: $failures"
if [ "${#ratios[@]}" -gt 0 ]; then
    median="$(printf '%s\n' "${ratios[@]}" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
    echo "median ratio tool/gs: $median over ${#ratios[@]} files (goal: at most 0.25)"
fi
echo "tool peak memory: $(awk -v k="$peak" 'BEGIN { printf "%.0f", k / 1024 }') MB ($peak_file)"
