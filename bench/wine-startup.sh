#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT
# varnel.exe under Wine beside the Linux build, in one X server and one Wine session: the time
# from the process's start to the first painted frame (with a warm wineserver), the CPU used
# during a game, and the size of varnel.exe. Prints the figures; sets no goals.
#   bench/wine-startup.sh [build/app/varnel] [build-windows/varnel.exe]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath "${1:-$root/build/app/varnel}")
exe=$(realpath "${2:-$root/build-windows/varnel.exe}")
for program in "$linux" "$exe"; do
    if [ ! -f "$program" ]; then
        echo "wine-startup: $program is not built; run make build and make windows first" >&2
        exit 2
    fi
done
exec "$root/scripts/e2e-xvfb" "$root/scripts/wine-run" --session \
    python3 "$root/bench/wine_startup.py" "$linux" "$exe"
