#!/usr/bin/env bash
# Start-up time, idle and in-game CPU use, and peak memory of varnel, under an X server of its
# own. Prints the figures and fails when a goal is missed.
#   bench/startup.sh [path/to/varnel]     (default: build/app/varnel)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath "${1:-$root/build/app/varnel}")
if [ ! -x "$exe" ]; then
    echo "startup: $exe is not built; run make build first" >&2
    exit 2
fi
exec "$root/scripts/e2e-xvfb" python3 "$root/bench/startup.py" "$exe"
