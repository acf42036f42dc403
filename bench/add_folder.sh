#!/usr/bin/env bash
# Adds all PDFs of a tree of 100,000 files in 5,000 folders (a tenth PDFs)
# through "Add All PDF File(s) In Folder", headless, and compares with find.
# Goals: at most 3 times find, peak memory under 200 MB, no stretch over
# 100 ms without the event loop running.
#   bench/add_folder.sh [BUILD-DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${TARNWELL_BUILD_DIR:-$root/build}}"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target tarnwell_bench_add_folder -j2 >/dev/null
bench="$build/bench/tarnwell_bench_add_folder"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"

tree="$work/tree"
"$bench" make-tree "$tree"
echo "tree: $(find "$tree" -type f | wc -l) files in $(find "$tree" -mindepth 1 -type d | wc -l) folders"

# Warm the cache, then take the best of five for both (other work on the machine only slows runs down).
find "$tree" -type f -iname '*.pdf' >/dev/null
best_find=""
for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    found=$(find "$tree" -type f -iname '*.pdf' | wc -l)
    took=$(awk -v a="$(date +%s.%N)" -v b="$start" 'BEGIN {print a - b}')
    best_find=$(awk -v t="$took" -v b="$best_find" 'BEGIN {print (b == "" || t < b) ? t : b}')
done

result="$("$bench" add "$tree" 5)"
echo "$result"
added=$(awk '/^entries_added/ {print $2}' <<<"$result")
add_seconds=$(awk '/^add_seconds/ {print $2}' <<<"$result")
stretch=$(awk '/^longest_stretch_ms/ {print $2}' <<<"$result")
memory=$(awk '/^peak_memory_mb/ {print $2}' <<<"$result")

printf 'find: %d PDFs in %.3f s\n' "$found" "$best_find"
printf 'add folder: %d PDFs in %.3f s\n' "$added" "$add_seconds"
printf 'ratio: %.2f (goal <= 3)\n' "$(awk -v a="$add_seconds" -v f="$best_find" 'BEGIN {print a / f}')"
printf 'peak memory: %s MB (goal < 200)\n' "$memory"
printf 'longest stretch without events: %s ms (goal < 100)\n' "$stretch"
[ "$added" = "$found" ] || echo "MISMATCH: find and the add disagree on the number of PDFs"
