#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT
# The web build against the floor of a plain page, and the game with a crowd (bench/crowd/ built
# for the web), in headless Chromium: the runner and the floor page are JavaScript, so they live
# with the web backend, in platform/web/bench/ (only platform/web/ holds JavaScript); this wrapper
# runs them (make bench-web).
#   bench/against_floor_web.sh [site folder] [crowd module folder]
#       (build-web/site, build-web/bench/crowd/module; BENCH_RUNS, BENCH_WINDOW_S,
#        BENCH_CROWD_RUNS, BENCH_CROWD_WINDOW_S, BENCH_CROWDS)
set -euo pipefail
cd "$(dirname "$0")/.."
exec node platform/web/bench/run.js "${1:-build-web/site}" "${2:-build-web/bench/crowd/module}"
