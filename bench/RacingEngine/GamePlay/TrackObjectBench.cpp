// Speed of a race frame with track objects: six test karts on a ring with
// 200 placed objects of every kind (the word games' registered too; the
// path followers on an obstacle path round the ring) and
// the kinds' shared configurations, built from a tree compiled by the
// tools; one go-stage frame is the karts'
// steps, the kart pairs, the collision processor's object pair tests, the
// track-object manager's update, the finish rule and the weapon update.
// The scenario kit's sources are compiled in directly.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "bench/Support/ToolRun.h"
#include "tests/RacingEngine/Race/ObjectKit.h"

namespace {

constexpr int kSections = 24;
constexpr int kObjects = 200;

// Every kind again and again, each round one section further on.
std::vector<objkit::Placed> manyObjects() {
    std::vector<objkit::Placed> out;
    for (int round = 0; static_cast<int>(out.size()) < kObjects; ++round)
        for (objkit::Placed p : objkit::everyKind(kSections)) {
            if (static_cast<int>(out.size()) == kObjects) break;
            if (p.section >= 0) p.section = (p.section + round) % kSections;
            out.push_back(p);
        }
    return out;
}

// Obstacle path 1, which the sharks and crocodiles follow: a point by the
// left edge of every fourth section, the last a half turn; then path 0,
// which the carts and crates take (their entries name no path): a point
// every third section, 2.0 right of the middle.
std::vector<trackgen::ObstaclePoint> obstaclePath() {
    std::vector<trackgen::ObstaclePoint> out;
    for (int s = 0; s < kSections; s += 4) out.push_back({1, s, -4.0, 5.0, s + 4 >= kSections ? 180.0 : 0.0});
    for (int s = 0; s < kSections; s += 3) out.push_back({0, s, 2.0, 5.0, 0});
    return out;
}

// The shared configurations of the kinds that read one (sizes and timings,
// no textures): coins and coin boxes, crates (and the static obstacles that
// share their record) and picnic tables with sizes that let karts meet them,
// the walking and swimming of crocodiles and sharks, falling rocks of radius
// 1.0, vendor carts and sliding crates with their footprints.
std::string objectConfig() {
    return "<resource name=\"coin\"><fx32 name=\"radius\">0.75</fx32>"
           "<fx32 name=\"collecteffectintervaltime\">0.08</fx32></resource>"
           "<resource name=\"coinchest\"><fx32 name=\"radius\">1.0</fx32><fx32 name=\"rotatespeed\">90.0</fx32>"
           "<fx32 name=\"respawntime\">10.0</fx32><fx32 name=\"height\">0.6</fx32>"
           "<fx32 name=\"collecteffectintervaltime\">0.1</fx32><fx32 name=\"effectradius\">2.0</fx32></resource>"
           "<resource name=\"crate\"><fx32 name=\"radius\">1.0</fx32>"
           "<fx32 name=\"reborntime\">1.0</fx32><fx32 name=\"collecteffectintervaltime\">0.1</fx32></resource>"
           "<resource name=\"picnictable\"><fx32 name=\"radius\">1.5</fx32><fx32 name=\"slowdownpercent\">0.5</fx32>"
           "</resource>"
           "<resource name=\"aipathcrocodiles\"><fx32 name=\"turningspeed\">180</fx32><fx32 name=\"speed\">3.0</fx32>"
           "<fx32 name=\"frontlength\">1.0</fx32><fx32 name=\"backlength\">1.0</fx32><fx32 name=\"radius\">1.0</fx32>"
           "</resource>"
           "<resource name=\"shark\"><fx32 name=\"turningspeed\">90</fx32><fx32 name=\"speed\">4.0</fx32>"
           "<fx32 name=\"idletime\">0.5</fx32><fx32 name=\"frontlength\">1.5</fx32><fx32 name=\"backlength\">1.5</fx32>"
           "<fx32 name=\"radius\">1.0</fx32></resource>"
           "<resource name=\"fallingrock\"><fx32 name=\"radius\">1.0</fx32>"
           "<fx32 name=\"intervalmultiplier\">1.0</fx32></resource>"
           "<resource name=\"vendorcart\"><fx32 name=\"width\">2.0</fx32><fx32 name=\"length\">3.0</fx32></resource>"
           "<resource name=\"slidingcrate\"><array name=\"slidingcrates\" type=\"resource\"><resource>"
           "<fx32 name=\"width\">1.5</fx32><fx32 name=\"length\">1.5</fx32></resource></array></resource>";
}

void BM_RaceFrame200Objects6Karts(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "qzk_bench_objects_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    WordGameTrackObjects::Register();
    const auto run = [](const std::string& tool, const std::string& args) { return qzk_bench::runTool(tool, args); };
    qzk_test::Services services;  // the tree
    if (!objkit::mountTree(
            services, folder,
            objkit::treeXml(objkit::withObjectConfig(objkit::tracksXml({manyObjects()}), objectConfig())), run)) {
        state.SkipWithError("the tree did not build");
    } else {
        objkit::Ring ring(kSections, obstaclePath());
        TextureManager textures;
        {
            objkit::RingRace race(ring);
            WeaponManager::ms_Singleton = new WeaponManager();
            race.loadObjects(0, &textures);
            race.ready();
            for (auto _ : state) {
                race.frame();
                benchmark::DoNotOptimize(race.kart(0).mMoves);
            }
            state.counters["objects"] = race.objects().getTrackObjectNum();
            delete WeaponManager::ms_Singleton;
            WeaponManager::ms_Singleton = nullptr;
        }
        services.stopAll();
    }
    WordGameTrackObjects::Withdraw();
    fs::remove_all(folder);
}
BENCHMARK(BM_RaceFrame200Objects6Karts);

}  // namespace
