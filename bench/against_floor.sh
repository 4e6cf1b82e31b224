#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT
# The game against the floor (the cheapest Qt program with the same dialog and animation), side
# by side under an X server of its own: first frame, CPU idle, in a game and with crowds of ants,
# and memory. Prints a table and the ratios, and fails when a goal is missed.
#   bench/against_floor.sh [build-dir]     (default: build-bench, which make bench builds)
# BENCH_RUNS, BENCH_WINDOW_S, BENCH_CROWD_WINDOW_S and BENCH_RSS_S shorten a run; see the .py.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
for exe in app/varnel bench/crowd/varnel_crowd bench/floor/varnel_floor \
    bench/frame_rate/varnel_frame_rate; do
    if [ ! -x "$build/$exe" ]; then
        echo "against_floor: $build/$exe is not built; run make bench first" >&2
        exit 2
    fi
done
exec "$root/scripts/e2e-xvfb" python3 "$root/bench/against_floor.py" "$build"
