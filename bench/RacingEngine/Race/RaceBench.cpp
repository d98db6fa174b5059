// Speed of the race rules: one go-stage frame of the multi-player race with
// six karts spread along a straight road (sorting, the karts' frame steps,
// the collision pass with ranks, the collision processor, the finish rule
// and the race time).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "General/Collision/CollisionManager.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Physics/Collision/CollisionProcessor.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"

namespace {

constexpr fx32 ONE = 4096;

void BM_RaceGoStage6Karts(benchmark::State& state) {
    road::StraightRoad road(6, 2);
    road::RaceScene scene;
    CollisionManager world;
    MultiPlayerRace race;
    scene.mScene.mRace = &race;
    scene.mScene.mCollideWorld = &world;
    CollisionProcessor::sRelease();
    CollisionProcessor::sGetInstance()->initSubSpace();
    std::vector<std::unique_ptr<road::ProbeCar>> karts;
    for (int i = 0; i < 6; ++i) {
        karts.push_back(std::make_unique<road::ProbeCar>("k"));
        road::ProbeCar& k = *karts.back();
        k.getTrackPosition()->setCapsuleParameters(ONE, ONE, ONE / 2, False);
        // Two karts a section, apart enough that no pair touches.
        k.place(road.section(i / 2), (i % 2) * 5 * ONE + ONE, (i % 2 - 1) * 3 * ONE);
        k.file();
        k.mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
        world.RegisterCEntity(&k);
        race.mCars.push_back(&k);
    }
    race.mPlayerCar = race.mCars[0];
    for (auto _ : state) {
        race.UpdateRaceGoStage(ONE / 60);
        benchmark::DoNotOptimize(race.mCars[0]->mRank);
    }
    race.mCars.clear();
    race.mPlayerCar = nullptr;
    CollisionProcessor::sRelease();
}
BENCHMARK(BM_RaceGoStage6Karts);

}  // namespace
