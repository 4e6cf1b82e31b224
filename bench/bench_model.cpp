// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// One frame of the worker's pass over the field (StepAll, then CountAlive) at growing numbers
// of ants; the goal is a cost per ant that stays flat as the field fills.
#include <benchmark/benchmark.h>

#include "model/AntScene.h"
#include "platform/crt.h"

namespace {

void BM_StepAllAndCountAlive(benchmark::State& state) {
    const int nAnts = static_cast<int>(state.range(0));
    CAntScene scene;
    scene.SetBounds(10, 10, 650, 410);
    crt::srand(1);
    for (int i = 0; i < nAnts; ++i) {
        scene.Spawn();
    }
    for (auto _ : state) {
        scene.StepAll();
        benchmark::DoNotOptimize(scene.CountAlive());
    }
    state.SetItemsProcessed(state.iterations() * nAnts);
    state.counters["time_per_ant"] = benchmark::Counter(
        nAnts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_StepAllAndCountAlive)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
