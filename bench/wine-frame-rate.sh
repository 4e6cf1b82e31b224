#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT
# The frames a second that a game shows under Wine: bench/frame_rate/'s program, in an X server and
# a Wine prefix of its own. Prints the figures; sets no goals. On Windows, run the same program
# from a console: varnel_frame_rate.exe [seconds].
#   bench/wine-frame-rate.sh [build-windows/bench/frame_rate/varnel_frame_rate.exe] [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build-windows/bench/frame_rate/varnel_frame_rate.exe}
if [ ! -f "$exe" ]; then
    echo "wine-frame-rate: $exe is not built; run make windows first" >&2
    exit 2
fi
exec "$root/scripts/e2e-xvfb" "$root/scripts/wine-run" "$(realpath "$exe")" ${2:+"$2"}
