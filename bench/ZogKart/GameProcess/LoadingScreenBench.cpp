// The loading screen's costs outside drawing: a LoadingUpdate call between
// two drawn frames (loaders call it from inner loops, so it should cost
// little more than a clock read) and parsing a nine-block configuration.
#include <benchmark/benchmark.h>

#include <string>

#include "General/Base/Sys.h"
#include "Platform/Control/Clock.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "ZogKart/GameProcess/LoadingConfig.h"

namespace {

void BM_LoadingUpdateBetweenDraws(benchmark::State& state) {
    Platform::Clock::setVirtual(true);  // the clock stands still: no draw is due
    AppGameManager manager;
    manager.mLoadingFirstUpdate = false;
    manager.mLoadingLastTime = sys::getGlobalTime();
    for (auto _ : state) {
        manager.LoadingUpdate();
        benchmark::ClobberMemory();
    }
    Platform::Clock::setVirtual(false);
}
BENCHMARK(BM_LoadingUpdateBetweenDraws);

void BM_ParseNineBlocks(benchmark::State& state) {
    std::string text = "# loading screens\n";
    for (int b = 0; b < 9; ++b) {
        text += "loading_picture_" + std::to_string(b) + "\n";
        for (int t = 0; t < 3; ++t) text += "tip_" + std::to_string(t) + "@[32,120]^tip_voice_" + std::to_string(t) + "\n";
        text += "\n";
    }
    for (auto _ : state) {
        LoadingResource blocks[kLoadingBlockCount];
        benchmark::DoNotOptimize(ParseLoadingConfig(text.c_str(), blocks, kLoadingBlockCount));
    }
}
BENCHMARK(BM_ParseNineBlocks);

}  // namespace
