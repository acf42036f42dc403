#!/usr/bin/env bash
# Times the program's batch run (headless) against a plain shell loop that
# calls the same tool file, on 50 small PDFs with images. Goal: ratio <= 1.05.
# Usage: bench/batch_vs_shell.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
rounds="${2:-3}"
files=50
driver="$build/bench/tarnwell_batch_bench"
tool="$build/tool/cpdf"
maker="$build/tests/pdf_fixtures/make_pdf_fixture"
for needed in "$driver" "$tool" "$maker"; do
    [ -x "$needed" ] || { echo "missing $needed: build first" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/batch" "$work/shell" "$work/config"
# The program's settings stay out of the user's own.
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen

kinds=(jpeg-image lossless-image jpeg-image text-only)
for ((i = 1; i <= files; i++)); do
    kind="${kinds[$((i % ${#kinds[@]}))]}"
    "$maker" "$kind" "$(printf '%s/in/file%02d.pdf' "$work" "$i")" 2 >/dev/null
done
echo "inputs: $files PDFs, $(du -sk "$work/in" | cut -f1) KB in all"

# The shell loop runs a copy of the tool from a private folder, as the program does.
mkdir -m 700 "$work/tool"
cp "$tool" "$work/tool/cpdf"
chmod 700 "$work/tool/cpdf"

now() { date +%s.%N; }

shell_loop() {
    local start end input name
    start="$(now)"
    for input in "$work"/in/*.pdf; do
        name="${input##*/}"
        name="${name%.pdf}"
        rm -f "$work/shell/${name}_NoImg.pdf"
        "$work/tool/cpdf" -draft "$input" -o "$work/shell/${name}_NoImg.pdf" || true
    done
    end="$(now)"
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

batch_times=()
shell_times=()
ratios=()
for ((round = 1; round <= rounds; round++)); do
    "$driver" "$work/in" "$work/batch" >"$work/batch.log" 2>"$work/batch.err" ||
        { cat "$work/batch.log" "$work/batch.err" >&2; echo "the batch run failed" >&2; exit 1; }
    batch_times+=("$(awk '/^batch seconds:/ { print $3 }' "$work/batch.log")")
    shell_times+=("$(shell_loop)")
    ratios+=("$(awk -v b="${batch_times[-1]}" -v s="${shell_times[-1]}" 'BEGIN { printf "%.3f", b / s }')")
    echo "round $round: batch ${batch_times[-1]} s, shell ${shell_times[-1]} s, ratio ${ratios[-1]}"
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
batch="$(median "${batch_times[@]}")"
shell="$(median "${shell_times[@]}")"

produced="$(find "$work/batch" -name '*_NoImg.pdf' | wc -l)"
[ "$produced" -eq "$files" ] || { echo "the batch run wrote $produced of $files files" >&2; exit 1; }

echo "batch run (program):  $batch s  (median of $rounds)"
echo "shell loop:           $shell s  (median of $rounds)"
echo "ratio batch/shell:    $(median "${ratios[@]}")  (median of the rounds' ratios; goal <= 1.05)"
awk '/peak memory/ { printf "%-21s %.1f MB\n", $1 " " $2 " " $3, $4 / 1024 }' "$work/batch.log"
