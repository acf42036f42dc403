#!/usr/bin/env bash
# `tarnwell --run` on 400 small real PDFs: one call against GNU parallel with
# two jobs at a time (batches of files per call, -X); and one call against a
# shell loop over the tool alone. Goals: parallel/one <= 0.6 on two cores,
# one/shell <= 1.05.
# Usage: bench/parallel_batch.sh PDF_FOLDER [BUILD_DIR] [ROUNDS]
#   PDF_FOLDER: real PDFs; the smallest ones the tool takes (up to
#   SIZE_LIMIT_KB, default 300) are used, copied round until there are 400.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -ge 1 ] || { echo "usage: $0 PDF_FOLDER [BUILD_DIR] [ROUNDS]" >&2; exit 2; }
source_folder="$(cd "$1" && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
rounds="${3:-3}"
files=400
limit_kb="${SIZE_LIMIT_KB:-300}"
program="$build/app/tarnwell"
tool="$build/tool/cpdf"
for needed in "$program" "$tool"; do
    [ -x "$needed" ] || { echo "missing $needed: build first" >&2; exit 1; }
done
command -v parallel >/dev/null || { echo "GNU parallel is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# No display; settings, cache and desktop of the benchmark alone.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME/Desktop" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$work/in"

# The shell loop runs a copy of the tool from a private folder, as the program does.
mkdir -m 700 "$work/tool"
cp "$tool" "$work/tool/cpdf"
chmod 700 "$work/tool/cpdf"

# Small files the tool takes, smallest first.
chosen=()
while IFS= read -r -d '' file; do
    if "$work/tool/cpdf" -draft "$file" -o "$work/probe.pdf" 2>/dev/null; then
        chosen+=("$file")
        [ "${#chosen[@]}" -ge "$files" ] && break
    fi
done < <(find "$source_folder" -maxdepth 1 -type f -iname '*.pdf' -size -"$((limit_kb + 1))"k \
    -printf '%s\t%p\0' | sort -z -n | cut -z -f2-)
rm -f "$work/probe.pdf"
[ "${#chosen[@]}" -gt 0 ] || { echo "no PDF of at most $limit_kb KB that the tool takes" >&2; exit 1; }
for ((i = 0; i < files; i++)); do
    cp "${chosen[$((i % ${#chosen[@]}))]}" "$(printf '%s/in/file%03d.pdf' "$work" "$i")"
done
echo "inputs: $files PDFs ($((${#chosen[@]})) different files of at most $limit_kb KB)," \
    "$(du -sk "$work/in" | cut -f1) KB in all; $(nproc) cores"
# Other work on the machine takes cores from the parallel run: say how much.
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"

now() { date +%s.%N; }
elapsed() { awk -v s="$1" -v e="$(now)" 'BEGIN { printf "%.3f", e - s }'; }
fresh() { rm -rf "$work/out" && mkdir "$work/out"; }
check() { # label: every input has its result
    local produced
    produced="$(find "$work/out" -name '*_NoImg.pdf' | wc -l)"
    [ "$produced" -eq "$files" ] || { echo "$1 wrote $produced of $files results" >&2; exit 1; }
}

one_call() {
    fresh
    local start
    start="$(now)"
    "$program" --run --output-folder "$work/out" "$work"/in/*.pdf 2>"$work/one.err" ||
        { cat "$work/one.err" >&2; exit 1; }
    elapsed "$start"
    check "one call"
}

under_parallel() {
    fresh
    local start
    start="$(now)"
    find "$work/in" -name '*.pdf' -print0 |
        parallel -0 -X -j2 "$program" --run --output-folder "$work/out" 2>"$work/parallel.err" ||
        { cat "$work/parallel.err" >&2; exit 1; }
    elapsed "$start"
    check "parallel"
}

shell_loop() {
    fresh
    local start input name
    start="$(now)"
    for input in "$work"/in/*.pdf; do
        name="${input##*/}"
        "$work/tool/cpdf" -draft "$input" -o "$work/out/${name%.pdf}_NoImg.pdf"
    done
    elapsed "$start"
    check "shell loop"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
one_times=() parallel_times=() shell_times=() parallel_ratios=() shell_ratios=()
for ((round = 1; round <= rounds; round++)); do
    one_times+=("$(one_call)")
    parallel_times+=("$(under_parallel)")
    shell_times+=("$(shell_loop)")
    parallel_ratios+=("$(ratio "${parallel_times[-1]}" "${one_times[-1]}")")
    shell_ratios+=("$(ratio "${one_times[-1]}" "${shell_times[-1]}")")
    echo "round $round: one call ${one_times[-1]} s, parallel -j2 ${parallel_times[-1]} s," \
        "shell loop ${shell_times[-1]} s"
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "one tarnwell --run:      $(median "${one_times[@]}") s  (median of $rounds)"
echo "parallel -j2 -X:         $(median "${parallel_times[@]}") s  (median of $rounds)"
echo "shell loop, tool alone:  $(median "${shell_times[@]}") s  (median of $rounds)"
echo "ratio parallel/one:      $(median "${parallel_ratios[@]}")  (goal <= 0.6)"
echo "ratio one/shell loop:    $(median "${shell_ratios[@]}")  (goal <= 1.05)"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
