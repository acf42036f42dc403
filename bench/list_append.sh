#!/usr/bin/env bash
# Appends 100,000 entries to the list in one handler, scrolls to the end and
# prints the time and the peak memory. Goal: under 1 s and under 150 MB.
#   bench/list_append.sh [build-dir] [entries]
# Runs headless; set TARNWELL_BENCH_X11=1 to run in a virtual X server instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
count="${2:-100000}"
program="$build/bench/bench_list_append"
if [[ ! -x "$program" ]]; then
    echo "Build first: cmake --build $build --target bench_list_append" >&2
    exit 2
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
run=("$program" "$count")
if [[ "${TARNWELL_BENCH_X11:-0}" == 1 ]]; then
    run=(xvfb-run -a -s "-screen 0 1024x768x24" "${run[@]}")
else
    export QT_QPA_PLATFORM=offscreen
fi
if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -f "wall clock:          %e s for the whole process\npeak memory (time):  %M KB" \
        "${run[@]}"
else
    "${run[@]}"
fi
