// Cost of the race scene's collision world: one frame of sweep-and-prune
// updates for 6 karts among 100 trigger volumes, its start-up, the radix
// sort, complete box pruning against the brute-force pair test, and the
// oriented-box test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "General/Collision/CollisionManager.h"
#include "General/Collision/Opcode/Ice/IceOBBIntersection.h"
#include "General/Collision/Opcode/Ice/IceRadixSort.h"
#include "General/Collision/Opcode/SweepAndPrune/OPC_BoxPruning.h"

namespace {

using namespace OPC;

// Volumes strung along a track 400 units long, karts driving along it.
struct Scene {
    // The vector is sized once, before any pointer to its elements is registered, and never grows,
    // so the registered addresses stay valid. Seed 17 gives the same layout every run. Indices
    // from `volumes` up are karts. Centres lie in x ∈ [0, 400) and z ∈ [0, 20) units at 4096 per
    // unit, with y = 1 unit.
    explicit Scene(size_t volumes, size_t karts) : entities(volumes + karts) {
        std::mt19937 rng(17);
        for (size_t i = 0; i < entities.size(); ++i) {
            AABB& b = entities[i].mBoundVolume;
            const bool kart = i >= volumes;
            b.mCenter = Point(static_cast<fx32>(rng() % (400 * 4096)), 4096, static_cast<fx32>(rng() % (20 * 4096)));
            // Karts get a fixed extent of 5000 raw units on x and z. Volumes get 1 to 4 units on x
            // and z and 2 units on y.
            b.mExtents = kart ? Point(5000, 4096, 5000) : Point(4096 * (1 + rng() % 4), 4096 * 2, 4096 * (1 + rng() % 4));
            manager.RegisterCEntity(&entities[i]);
        }
        firstKart = volumes;
    }
    std::vector<CollisionMeta> entities;
    CollisionManager manager;
    size_t firstKart;
};

// The sweep-and-prune structure is built once, outside the timed loop, so each iteration measures
// only incremental updates.
void BM_SweepAndPruneFrame(benchmark::State& state) {
    Scene scene(100, 6);
    scene.manager.InitSweepAndPrune();
    uint32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t k = scene.firstKart; k < scene.entities.size(); ++k) {
            AABB& b = scene.entities[k].mBoundVolume;
            // About 30 m/s at 60 frames per second, wrapping around the track.
            b.mCenter.x = (b.mCenter.x + 2048) % (400 * 4096);
            // This keeps z in [10, 12) units and varies it per kart and frame. For example, frame
            // 1 and k = 100 give (37 + 91100) % 4096 = 1025, so z = 40960 + 2050 = 43010.
            b.mCenter.z = static_cast<fx32>(10 * 4096 + ((frame * 37 + k * 911) % 4096) * 2);
            scene.manager.UpdateCollisionMeta(&scene.entities[k]);
        }
    }
    state.SetLabel("6 karts, 100 volumes, per frame");
}
BENCHMARK(BM_SweepAndPruneFrame);

// Rebuilds the structure over and over on the same scene of 100 or 1000 volumes plus 6 karts.
void BM_SweepAndPruneInit(benchmark::State& state) {
    Scene scene(static_cast<size_t>(state.range(0)), 6);
    for (auto _ : state) scene.manager.InitSweepAndPrune();
}
BENCHMARK(BM_SweepAndPruneInit)->Arg(100)->Arg(1000);

std::vector<int32_t> randomKeys(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<int32_t> v(n);
    for (int32_t& x : v) x = static_cast<int32_t>(rng());
    return v;
}

void BM_RadixSortFresh(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    const std::vector<int32_t> keys = randomKeys(n, 3);
    for (auto _ : state) {
        // A new sorter each iteration has no earlier ranks to reuse, so every sort starts from
        // scratch.
        RadixSort rs;
        benchmark::DoNotOptimize(rs.Sort(keys.data(), n).GetRanks());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RadixSortFresh)->Arg(212)->Arg(10000);

// Keys that barely move between sorts: the kept ranks answer in one pass.
void BM_RadixSortCoherent(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<int32_t> keys = randomKeys(n, 4);
    RadixSort rs;
    // This untimed first sort leaves ranks behind. Because the keys never change, every timed sort
    // sees input the kept ranks already order.
    rs.Sort(keys.data(), n);
    for (auto _ : state) benchmark::DoNotOptimize(rs.Sort(keys.data(), n).GetRanks());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RadixSortCoherent)->Arg(212)->Arg(10000);

// The pointers point into s.entities, so they are valid only while that scene lives.
std::vector<const CollisionMeta*> slotList(const Scene& s) {
    std::vector<const CollisionMeta*> v;
    for (const CollisionMeta& e : s.entities) v.push_back(&e);
    return v;
}

void BM_CompleteBoxPruning(benchmark::State& state) {
    Scene scene(static_cast<size_t>(state.range(0)), 6);
    std::vector<const CollisionMeta*> list = slotList(scene);
    for (auto _ : state) CompleteBoxPruning(list.size(), list.data(), Axes(0, 2, 1));
}
BENCHMARK(BM_CompleteBoxPruning)->Arg(100)->Arg(1000);

void BM_BruteForceBoxTest(benchmark::State& state) {
    Scene scene(static_cast<size_t>(state.range(0)), 6);
    std::vector<const CollisionMeta*> list = slotList(scene);
    for (auto _ : state) {
        // A fresh Pairs each iteration keeps the count from growing across iterations.
        Pairs pairs;
        BruteForceCompleteBoxTest(list.size(), list.data(), pairs);
        benchmark::DoNotOptimize(pairs.GetNbEntries());
    }
}
BENCHMARK(BM_BruteForceBoxTest)->Arg(100)->Arg(1000);

// Builds unit cubes (extents 4096), each rotated about y by an angle in (-π, π). The rows hold cos
// and sin scaled by 4096. Centres lie within ±4 units on x and z, and seed 9 fixes the set.
std::vector<OBB> randomBoxes(size_t n) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<OBB> v(n);
    for (OBB& b : v) {
        const double a = u(rng) * 3.14159, c = std::cos(a), s = std::sin(a);
        b.mCenter = Point(static_cast<fx32>(u(rng) * 4 * 4096), 0, static_cast<fx32>(u(rng) * 4 * 4096));
        b.mExtents = Point(4096, 4096, 4096);
        b.mRot.SetRow(0, Point(static_cast<fx32>(c * 4096), 0, static_cast<fx32>(-s * 4096)));
        b.mRot.SetRow(1, Point(0, 4096, 0));
        b.mRot.SetRow(2, Point(static_cast<fx32>(s * 4096), 0, static_cast<fx32>(c * 4096)));
    }
    return v;
}

void BM_TestIntersection(benchmark::State& state) {
    const std::vector<OBB> boxes = randomBoxes(1024);
    const bool full = state.range(0) != 0;
    size_t i = 0;
    for (auto _ : state) {
        // Both indices wrap within the 1024 boxes; for example, i = 2 tests box 2 against box 15.
        // Arg(1) turns `full` on, and Arg(0) turns it off.
        benchmark::DoNotOptimize(TestIntersection(boxes[i & 1023], boxes[(i * 7 + 1) & 1023], full));
        ++i;
    }
}
BENCHMARK(BM_TestIntersection)->Arg(1)->Arg(0);

}  // namespace
