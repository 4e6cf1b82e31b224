// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// One paint pass (CScene::Paint onto a window-sized DC) over a 540 x 380 field at growing numbers
// of ants; the goals are 100 ants well under a millisecond and a cost per ant that stays flat.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "model/AntScene.h"
#include "platform/crt.h"
#include "platform/gdi.h"

namespace {

void BM_PaintPass(benchmark::State& state) {
    const int nAnts = static_cast<int>(state.range(0));
    CDC window;
    CBitmap client;
    window.CreateCompatibleDC(nullptr);
    client.CreateCompatibleBitmap(&window, 560, 440);
    CBitmap* pOld = window.SelectObject(&client);

    CAntScene scene;
    scene.SetBounds(10, 10, 550, 390);
    crt::srand(1);
    for (int i = 0; i < nAnts; ++i) {
        scene.Spawn();
    }
    scene.Paint(&window);  // the back buffer is made once, outside the measured passes
    for (auto _ : state) {
        scene.Paint(&window);
        benchmark::DoNotOptimize(window.GetPixel(20, 20));
    }
    state.SetItemsProcessed(state.iterations() * nAnts);
    state.counters["time_per_ant"] = benchmark::Counter(
        nAnts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    window.SelectObject(pOld);
}

BENCHMARK(BM_PaintPass)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame as the window gets it: four ants step, and the pass copies the field onto a window's
// pixels, finding what changed as it copies.
void BM_FrameOntoWindow(benchmark::State& state) {
    std::vector<std::uint32_t> client(std::size_t{560} * 440);
    CDC window;
    window.AttachSurface(560, 440, client.data(), 560);
    CAntScene scene;
    scene.SetBounds(10, 10, 550, 390);
    crt::srand(1);
    for (int i = 0; i < 4; ++i) {
        scene.Spawn();
    }
    scene.Paint(&window);
    for (auto _ : state) {
        scene.StepAll();
        scene.Paint(&window);
        benchmark::DoNotOptimize(client.data());
    }
}

BENCHMARK(BM_FrameOntoWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
