// Speed of the lane locator, the border check and loading a track.
#include <benchmark/benchmark.h>

#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tools/trackgen/TrackGen.h"

namespace {
constexpr fx32 ONE = 4096;

struct Loaded {
    explicit Loaded(const trackgen::Options& o) {
        trackgen::Images im = trackgen::build(o);
        info.prepare(std::vector<uint8_t>(im.collision.begin(), im.collision.end()),
                     std::vector<uint8_t>(im.graphics.begin(), im.graphics.end()));
        gTrackInfo = &info;
    }
    ~Loaded() { gTrackInfo = nullptr; }
    TrackInfo info;
};

// One object moving back and forth over the same ground face.
void BM_UpdateLaneOnTrackSameFace(benchmark::State& state) {
    Loaded t{trackgen::Options{}};
    LaneOnTrack lane;
    lane.init(t.info.getTrackSection(2), 10 * ONE, 2 * ONE);
    fx32 step = 16;
    for (auto _ : state) {
        lane.updateLaneOnTrack(step, 0, True, True, True);
        step = -step;
        benchmark::DoNotOptimize(lane.mGroundPosition);
    }
}
BENCHMARK(BM_UpdateLaneOnTrackSameFace);

// One object off the road: every face of its section and of the four
// neighbours is tried and none holds it.
void BM_UpdateLaneOnTrackFaceSearchMiss(benchmark::State& state) {
    Loaded t{trackgen::Options{}};
    LaneOnTrack lane;
    lane.init(t.info.getTrackSection(2), 10 * ONE, 12 * ONE);
    fx32 step = 16;
    for (auto _ : state) {
        lane.mGroundTriangle = VORTriangle3D();
        lane.updateLaneOnTrack(step, 0, True, True, True);
        step = -step;
        benchmark::DoNotOptimize(lane.mGroundPosition);
    }
}
BENCHMARK(BM_UpdateLaneOnTrackFaceSearchMiss);

// A kart near the border: the capsule is tested against the border segment.
void BM_CheckBorderCollision(benchmark::State& state) {
    trackgen::Options o;
    o.ring = false;
    o.sections = 3;
    o.borders = true;
    Loaded t{o};
    CarOnTrack kart;
    kart.setCapsuleParameters(ONE, ONE, ONE, False);
    kart.init(t.info.getTrackSection(1), 5 * ONE, fx32(6.5 * ONE));
    kart.mCapsule.update(kart.mCapsule.mCenter, Vector2Fx(0, ONE));
    Segment2D border;
    for (auto _ : state) benchmark::DoNotOptimize(kart.checkBorderCollision(border));
}
BENCHMARK(BM_CheckBorderCollision);

// Checking and taking in both images of a 500-section ring.
void BM_LoadRing500(benchmark::State& state) {
    trackgen::Options o;
    o.sections = 500;
    o.radius = 800;
    trackgen::Images im = trackgen::build(o);
    const std::vector<uint8_t> c(im.collision.begin(), im.collision.end());
    const std::vector<uint8_t> g(im.graphics.begin(), im.graphics.end());
    for (auto _ : state) {
        TrackInfo info;
        bool ok = info.prepare(c, g);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadRing500);
}  // namespace
