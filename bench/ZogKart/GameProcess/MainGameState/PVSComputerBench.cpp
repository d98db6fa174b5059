// Speed of splitting a generated ring's sections into faces over unique
// vertices and test points, the visibility-set scene's preparation.
#include <benchmark/benchmark.h>

#include <vector>

#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputer.h"
#include "tools/trackgen/TrackGen.h"

namespace {

// The ring is generated and loaded once, outside the loop, so each iteration times only
// ExtractTrackSectionInfor on the same TrackInfo; Arg(20) and Arg(200) set how many sections the
// generator builds.
void BM_ExtractTrackSectionInfor(benchmark::State& state) {
    trackgen::Options options;
    options.sections = static_cast<int>(state.range(0));
    trackgen::Images images = trackgen::build(options);
    TrackInfo info;
    // prepare takes byte vectors, so both generated images are copied into uint8_t vectors; if
    // loading fails the run is skipped before any timing.
    if (!info.prepare(std::vector<uint8_t>(images.collision.begin(), images.collision.end()),
                      std::vector<uint8_t>(images.graphics.begin(), images.graphics.end()))) {
        state.SkipWithError("the generated ring did not load");
        return;
    }
    PVS::PVSComputer computer;
    for (auto _ : state) {
        computer.ExtractTrackSectionInfor(info);
        benchmark::DoNotOptimize(computer.mUniqueVertices.data());
    }
    // Both counters are read after the loop, so they report the last extraction: the ring's
    // section count and the unique vertices it produced.
    state.counters["sections"] = static_cast<double>(info.getNumSections());
    state.counters["vertices"] = static_cast<double>(computer.mUniqueVertices.size());
}
BENCHMARK(BM_ExtractTrackSectionInfor)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
