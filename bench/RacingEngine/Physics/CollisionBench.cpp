// Speed of the racing engine's collision units: the race's kart-to-kart
// pair pass, the collision processor's frame pass and the polygon and
// triangle tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "RacingEngine/Physics/Collision/CollisionResolver.h"
#include "RacingEngine/Physics/Shapes/VORPolygon.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"
#include "tests/Support/Services.h"

namespace {

// ONE is 1.0 in fx32's 12 fractional bits. All distances below are multiples of it.
constexpr fx32 ONE = 4096;

// Six karts in a pack of two rows, the back row driving into the front one.
struct Pack {
    // Karts 0-2 form the front row at 6.0 along section 0, and karts 3-5 the back row at 1.0.
    // Sides come from (i%3-1)*1.5, giving -1.5, 0 and 1.5. The back row passes (0, 2.5, 0) to
    // updateCarOnTrack, while the front row passes zero.
    explicit Pack(road::StraightRoad& road) {
        for (int i = 0; i < 6; ++i) {
            karts.push_back(std::make_unique<road::ProbeCar>("k"));
            road::ProbeCar& k = *karts.back();
            k.getTrackPosition()->setCapsuleParameters(ONE, ONE, ONE / 2, False);
            fx32 side = (i % 3 - 1) * 3 * ONE / 2;
            fx32 forward = i < 3 ? 6 * ONE : 1 * ONE;
            k.place(road.section(0), forward, side);
            k.getTrackPosition()->updateCarOnTrack(Vector3Fx(0, i < 3 ? 0 : 5 * ONE / 2, 0), True);
            k.mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
        }
    }
    std::vector<std::unique_ptr<road::ProbeCar>> karts;
};

void BM_RacePairPass6Karts(benchmark::State& state) {
    road::StraightRoad road(6, 2);
    road::RaceScene scene;
    // The angles are given in fx32, so 30 * ONE is 30.0.
    CollisionResolver::sParamFrontRearTypeAngle = 30 * ONE;
    CollisionResolver::sParamFrontRearAreaAngle = 30 * ONE;
    CollisionResolver::sParamCornerAreaAngle = 60 * ONE;
    CollisionResolver::sParamExtraCorrectDistance = 0;  // keep the pack in place
    scene.mRace.mRaceOver = True;                       // no impact cue: no audio device needed
    Pack pack(road);
    for (auto& k : pack.karts) scene.mRace.mCars.push_back(k.get());
    int hits = 0;
    for (auto _ : state) {
        scene.mRace.testCarCollision();
        // The count is reset each pass, so the counter reports only the last pass: karts whose
        // collided car is set.
        hits = 0;
        for (auto& k : pack.karts) hits += k->mCarCollision.mCollidedCar != nullptr;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["karts_hit"] = hits;
}
BENCHMARK(BM_RacePairPass6Karts);

// A placed object with a round footprint in world x/z that reports a hit,
// with an 8-byte block, when a kart stands within its radius.
class Post : public TrackObject {
public:
    // Measures the kart's distance from the post in x and z only. Anything beyond 2.0 returns the
    // default result with no hit, and exactly 2.0 still counts as a hit.
    CollideResult collide(CollideObject* other) override {
        CollideResult r;
        const Car* car = static_cast<const Car*>(other);
        Vector2Fx d(fxa::sub32(car->mPosition.x, mPosition.x), fxa::sub32(car->mPosition.z, mPosition.z));
        if (d.getNorm() > 2 * ONE) return r;
        r.mReceiver = this;
        r.mOther = other;
        r.mHit = True;
        // The 8-byte block is freed in onCollide. Each hit allocates one, so every hit must reach
        // onCollide or a block is lost each frame.
        r.mData = _gMemAlloc(8);
        r.mDataSize = 8;
        return r;
    }
    void onCollide(CollideInfo& info) override { gMemFree(info.mData); }
    ECollideObjectType getClass() const override { return static_cast<ECollideObjectType>(20); }
};

void BM_ProcessorUpdate6Karts200Objects(benchmark::State& state) {
    road::StraightRoad road(20, 2);  // 10 sub-spaces of 20.0
    road::RaceScene scene;
    qzk_test::Services life;
    life.collisionProcessor();
    CollisionProcessor* proc = CollisionProcessor::sGetInstance();
    proc->initSubSpace();
    std::vector<std::unique_ptr<Post>> posts;
    // Post i stands at z = i and x = (i%5-2)*2, that is -4, -2, 0, 2 or 4, and sections hold ten
    // posts each. For example, i = 37 lands in section 3 at (0, 37).
    for (int i = 0; i < 200; ++i) {
        posts.push_back(std::make_unique<Post>());
        Post& p = *posts.back();
        int section = i / 10;
        p.mPosition = Vector3Fx((i % 5 - 2) * 2 * ONE, 0, section * 10 * ONE + (i % 10) * ONE);
        proc->addObject(road.section(section), &p);
    }
    std::vector<std::unique_ptr<road::ProbeCar>> karts;
    // Kart i is filed on section 2i, then given the world position (0, 20i+3). Kart 0 at (0, 3)
    // hits post 2 at distance 1 and post 3 at exactly 2.0. It misses post 1, which is 2.83 away,
    // and posts 4 and 5, which are 4 to the side.
    for (int i = 0; i < 6; ++i) {
        karts.push_back(std::make_unique<road::ProbeCar>("k"));
        road::ProbeCar& k = *karts.back();
        k.place(road.section(2 * i), 3 * ONE, 0);
        k.file();
        k.mPosition = Vector3Fx(0, 0, (2 * i * 10 + 3) * ONE);
        scene.mRace.mCars.push_back(&k);
    }
    int64_t hits = 0;
    for (auto _ : state) {
        // 410 / 4096 is about 0.1 seconds per step.
        proc->update(410);
        hits = proc->getResultCount();
    }
    state.counters["hits_per_frame"] = static_cast<double>(hits);
    // The posts vector is declared after life, so it is destroyed first. Stopping the services
    // here keeps the processor from holding posts that no longer exist.
    life.stopAll();  // before the objects it holds
}
BENCHMARK(BM_ProcessorUpdate6Karts200Objects);

// Vertices lie on a circle of the given radius in the x/z plane, rounded to fx32. When n is a
// multiple of 4, one vertex sits at (0, 20).
VORPolygon regularPolygon(int n, double radius) {
    VORPolygon p;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        p.insertVertex(Vector3Fx(static_cast<fx32>(std::lround(radius * std::cos(a) * ONE)), 0,
                                 static_cast<fx32>(std::lround(radius * std::sin(a) * ONE))));
    }
    return p;
}

void BM_PolygonPointInside(benchmark::State& state) {
    VORPolygon p = regularPolygon(static_cast<int>(state.range(0)), 20);
    // The point (3, 4) is 5.0 from the centre. Even the square's inner radius, 20 / √2 ≈ 14.1,
    // holds it, so every argument tests an inside point.
    Vector3Fx at(3 * ONE, 0, 4 * ONE);
    for (auto _ : state) benchmark::DoNotOptimize(p.isPointInside(at));
}
BENCHMARK(BM_PolygonPointInside)->Arg(4)->Arg(16)->Arg(64);

void BM_PolygonCapsuleEdges(benchmark::State& state) {
    VORPolygon p = regularPolygon(static_cast<int>(state.range(0)), 20);
    Capsule2D c;
    c.init(ONE, ONE, ONE / 2, False);
    c.update(Vector2Fx(0, 0), Vector2Fx(0, ONE));  // inside, touching nothing: every edge is tested
    Vector2Fx push;
    for (auto _ : state) benchmark::DoNotOptimize(p.collideWidth(c, push));
}
BENCHMARK(BM_PolygonCapsuleEdges)->Arg(4)->Arg(16)->Arg(64);

void BM_PolygonSweptCapsule(benchmark::State& state) {
    VORPolygon p = regularPolygon(static_cast<int>(state.range(0)), 20);
    Capsule2D c;
    c.init(ONE, ONE, ONE / 2, False);
    // The capsule moves from z = 17 to z = 19, ending 1.0 short of the polygon's vertex at (0, 20)
    // for every argument given.
    c.update(Vector2Fx(0, 19 * ONE), Vector2Fx(0, ONE));
    Vector2Fx correction;
    Segment2D path(Vector2Fx(0, 17 * ONE), Vector2Fx(0, 19 * ONE));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            p.collideWith(c, Vector2Fx(0, 2 * ONE), path, correction, Vector2Fx(0, 17 * ONE)));
}
BENCHMARK(BM_PolygonSweptCapsule)->Arg(4)->Arg(16)->Arg(64);

void BM_TriangleInside2D(benchmark::State& state) {
    VORTriangle3D t;
    // In x and z the corners are (1,1), (9,1) and (1,9), so the point (3,3) is inside: 3 + 3 = 6
    // does not exceed 1 + 9 = 10.
    t.set(Vector3Fx(ONE, 0, ONE), Vector3Fx(9 * ONE, 0, ONE), Vector3Fx(ONE, ONE, 9 * ONE));
    Vector3Fx at(3 * ONE, 0, 3 * ONE);
    for (auto _ : state) benchmark::DoNotOptimize(t.IsPointInSide2D(at));
}
BENCHMARK(BM_TriangleInside2D);

}  // namespace
