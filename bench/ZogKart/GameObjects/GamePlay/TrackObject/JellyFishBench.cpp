// A swimming jellyfish's frame on the scenario kit's ring (built with the
// tools): its steering towards the path's target point alone, and the whole
// swimming step (steering, the move along the track, the sub-space update
// and the body frame). Path 1 has a group of two points in every section,
// so the walker takes a new group at every section it enters.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "bench/Support/ToolRun.h"
#include "tests/RacingEngine/Race/ObjectKit.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSections = 12;
constexpr long kFrame = 68;

std::string fx(const char* name, double v) {
    return std::string("<fx32 name=\"") + name + "\">" + std::to_string(v) + "</fx32>";
}

std::string tree() {
    const std::string config = "<resource name=\"jellyfish\">" + fx("speed", 3.0) + fx("turnspeednormal", 90.0) +
                               fx("frontlength", 0.5) + fx("backlength", 0.5) + fx("radius", 1.0) + "</resource>";
    const objkit::Placed fish{27, 1, 0.0, 2.0, "<int32 name=\"pathid\">1</int32><int32 name=\"id\">1</int32>"};
    return objkit::treeXml(objkit::withObjectConfig(objkit::tracksXml({{fish}}), config));
}

std::vector<trackgen::JellyFishPath> paths() {
    trackgen::JellyFishPath p;
    p.pathId = 1;
    for (int s = 0; s < kSections; ++s) p.groups.push_back({s, {{s, -2.0, 4.0}, {s, 2.0, 7.0}}});
    return {p};
}

// Runs body with a released jellyfish of the ring; skips without the tools.
template <class Body>
void withSwimmingJellyFish(benchmark::State& state, Body body) {
    std::string pattern = (fs::temp_directory_path() / "qzk_bench_jellyfish_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    WordGameTrackObjects::Register();
    const auto run = [](const std::string& tool, const std::string& args) { return qzk_bench::runTool(tool, args); };
    qzk_test::Services services;  // the tree
    if (!objkit::mountTree(services, folder, tree(), run)) {
        state.SkipWithError("the tree did not build");
    } else {
        objkit::Ring ring(kSections, {}, paths());
        TextureManager textures;
        {
            objkit::RingRace race(ring);
            race.loadObjects(0, &textures);
            auto* fish = static_cast<JellyFish*>(race.objects().getTrackObject(0));
            fish->reset();
            fish->unfreeze();
            fish->update(kFrame);
            body(*fish);
            race.objects().release();
        }
        services.stopAll();
    }
    WordGameTrackObjects::Withdraw();
    fs::remove_all(folder);
}

void BM_JellyFishSteering(benchmark::State& state) {
    withSwimmingJellyFish(state, [&](JellyFish& fish) {
        for (auto _ : state) {
            fish.tuneLaneByPathPoint(kFrame);
            benchmark::DoNotOptimize(fish.getBodyTurn());
        }
    });
}
BENCHMARK(BM_JellyFishSteering);

void BM_JellyFishSwimStep(benchmark::State& state) {
    withSwimmingJellyFish(state, [&](JellyFish& fish) {
        for (auto _ : state) {
            fish.updatePosition(kFrame);
            benchmark::DoNotOptimize(fish.getLaneHeading());
        }
    });
}
BENCHMARK(BM_JellyFishSwimStep);

}  // namespace
