#!/usr/bin/env bash
# Times the cpdf tool against Ghostscript's image filter and against a plain
# qpdf rewrite with object streams (the floor: reading and writing the file)
# on the same files, run alternately: the tool and qpdf five times each (their
# times are milliseconds, which a single run cannot measure steadily; the
# median run counts; they take turns at running first), Ghostscript once. Prints per-file times and output sizes,
# the medians of the per-file ratios (time tool/qpdf, goal at most 1.2; time
# tool/gs, goal at most 0.15; size tool/gs, goal at most 0.9), the load
# average and the tool's peak memory.
# Usage: bench/tool_speed.sh [BUILD_DIR] [FOLDER_OF_EXTRA_PDFS]
# (TOOL_SPEED_RUNS=N: runs of the tool and qpdf per file, five by default)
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
[ -n "$gs" ] || echo "Ghostscript (gs) is not installed: no comparison with it" >&2
qpdf="$(command -v qpdf || true)"
[ -n "$qpdf" ] || echo "qpdf is not installed: no comparison with it" >&2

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
runs="${TOOL_SPEED_RUNS:-5}"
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
        echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", (e - s) / 1e9 }') $(tail -1 "$work/time")"
    fi
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-36s %8s %7s %7s %7s %7s %7s %8s %8s %6s %6s\n' "file" "in KB" "tool s" "qpdf s" "gs s" \
    "t/qpdf" "t/gs" "tool KB" "gs KB" "sz/gs" "MB"
: >"$work/r.qpdf"
: >"$work/r.gs"
: >"$work/r.size"
peak=0
peak_file=""
failures=0
# One timed run of the tool and of qpdf on $input, their times collected.
run_tool() {
    read -r one_s one_kb < <(measure "$tool" -draft "$input" -o "$work/tool.pdf"; echo) || true
    if [ -z "${one_s:-}" ]; then
        tool_failed=1
        return 1
    fi
    tool_times+=("$one_s")
    [ "$one_kb" -gt "$tool_kb" ] && tool_kb="$one_kb"
    return 0
}
run_qpdf() {
    # A file it had to repair is still written.
    read -r one_s _ < <(measure "$qpdf" --warning-exit-0 --object-streams=generate \
        "$input" "$work/qpdf.pdf"; echo) || true
    [ -n "${one_s:-}" ] && qpdf_times+=("$one_s")
    return 0
}

for input in "${inputs[@]}"; do
    name="$(basename "$input")"
    size=$(($(stat -c %s "$input") / 1024))
    tool_times=()
    qpdf_times=()
    tool_kb=0
    tool_failed=0
    for run in $(seq "$runs"); do
        rm -f "$work/tool.pdf" "$work/qpdf.pdf"
        # Whichever runs first after the last file's Ghostscript finds the
        # processor's caches cold: the two take turns at it.
        if [ -n "$qpdf" ] && [ $((run % 2)) = 0 ]; then
            run_qpdf
            run_tool || break
        else
            run_tool || break
            [ -n "$qpdf" ] && run_qpdf
        fi
    done
    if [ "$tool_failed" = 1 ]; then
        printf '%-36s %8s  tool failed: %s\n' "${name:0:36}" "$size" "$(head -1 "$work/err")"
        failures=$((failures + 1))
        continue
    fi
    tool_s="$(printf '%s\n' "${tool_times[@]}" | median)"
    tool_out=$(($(stat -c %s "$work/tool.pdf") / 1024))
    qpdf_s="-"
    [ "${#qpdf_times[@]}" -eq "$runs" ] && qpdf_s="$(printf '%s\n' "${qpdf_times[@]}" | median)"
    rm -f "$work/gs.pdf"
    gs_s="-"
    gs_out="-"
    if [ -n "$gs" ]; then
        read -r gs_s _ < <(measure "$gs" -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite \
            -dFILTERIMAGE -o "$work/gs.pdf" "$input"; echo) || true
        gs_s="${gs_s:--}"
        [ -s "$work/gs.pdf" ] && [ "$gs_s" != "-" ] && gs_out=$(($(stat -c %s "$work/gs.pdf") / 1024))
    fi
    r_qpdf="-"; r_gs="-"; r_size="-"
    if [ "$qpdf_s" != "-" ] && awk -v q="$qpdf_s" 'BEGIN { exit !(q > 0) }'; then
        r_qpdf="$(ratio "$tool_s" "$qpdf_s")"; echo "$r_qpdf" >>"$work/r.qpdf"
    fi
    if [ "$gs_s" != "-" ] && [ "$gs_out" != "-" ]; then
        r_gs="$(ratio "$tool_s" "$gs_s")"; echo "$r_gs" >>"$work/r.gs"
        r_size="$(ratio "$(stat -c %s "$work/tool.pdf")" "$(stat -c %s "$work/gs.pdf")")"
        echo "$r_size" >>"$work/r.size"
    fi
    if [ "$tool_kb" -gt "$peak" ]; then
        peak="$tool_kb"
        peak_file="$name"
    fi
    printf '%-36s %8s %7s %7s %7s %7s %7s %8s %8s %6s %6.0f\n' "${name:0:36}" "$size" "$tool_s" \
        "$qpdf_s" "$gs_s" "$r_qpdf" "$r_gs" "$tool_out" "$gs_out" "$r_size" \
        "$(awk -v k="$tool_kb" 'BEGIN { print k / 1024 }')"
done

echo
echo "files: ${#inputs[@]}, tool failures: $failures"
echo "median time tool/qpdf --object-streams=generate: $(median <"$work/r.qpdf") over $(wc -l <"$work/r.qpdf") files (goal: at most 1.2)"
echo "median time tool/gs: $(median <"$work/r.gs") over $(wc -l <"$work/r.gs") files (goal: at most 0.15)"
echo "median size tool/gs: $(median <"$work/r.size") over $(wc -l <"$work/r.size") files (goal: at most 0.9)"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "tool peak memory: $(awk -v k="$peak" 'BEGIN { printf "%.0f", k / 1024 }') MB ($peak_file)"
