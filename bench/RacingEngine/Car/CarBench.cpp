// Speed of one kart's frame: the player's kart in normal drive on a
// generated ring with A held, its steps before and after collision; one
// computer kart's controller update; and a whole race logic frame of six
// karts (the player's and five computer karts) on a ring with AI paths.
#include <benchmark/benchmark.h>

#include <vector>

#include "General/Collision/CollisionManager.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Controller/AICarController.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tests/Support/Services.h"
#include "tools/trackgen/TrackGen.h"

namespace {
constexpr fx32 ONE = 4096;
constexpr fx32 kDt = 128;  // 1/32 s

// Engine values of the benchmark karts.
void tune(Car& car) {
    VORCarBehavior& b = car.mBehavior;
    b.mEngineStrength = 10000 * ONE;
    b.mAcceleration = 20 * ONE;
    b.mMaxSpeed = 25 * ONE;
    b.mHandling = 75 * ONE;
    b.mReverseAccelLimit = -10 * ONE;
    b.getState(VORCarBehavior::BS_NORMALDRIVE)->init(nullptr);
}

// The ring, the race scene with its collision world and one player kart
// with engine level 3's values on it, reset onto section 2.
struct RingRace {
    RingRace() {
        trackgen::Images im = trackgen::build(trackgen::Options{});
        info.prepare(std::vector<uint8_t>(im.collision.begin(), im.collision.end()),
                     std::vector<uint8_t>(im.graphics.begin(), im.graphics.end()));
        gTrackInfo = &info;
        life.collisionProcessor();
        CollisionProcessor::sGetInstance()->initSubSpace();
        scene.mRace = &race;
        scene.mCollideWorld = &world;
        gScene = &scene;
        CarDriver::preLoad();
        car = new Car();
        car->mType = Car::TYPE_PLAYER;
        world.RegisterCEntity(car);
        car->initDriver(CarDriverInfo::DriverType(0));
        car->getTrackPosition()->init(info.getTrackSection(2), 2 * ONE, 0);
        race.mCars.push_back(car);
        car->reset(1, 1, False);
        VORCarBehavior::sCommonParam.mCarFriction = 2 * ONE;
        tune(*car);
        InputManager::instance()->getGamePad().setKeyValue(BUTTON_A);
        InputManager::instance()->update();
    }
    ~RingRace() {
        InputManager::instance()->getGamePad().setKeyValue(0);
        InputManager::instance()->update();
        delete car;
        life.stopAll();
        gScene = nullptr;
        gTrackInfo = nullptr;
    }
    TrackInfo info;
    CollisionManager world;
    Race race;
    Scene scene;
    Car* car = nullptr;
    qzk_test::Services life;  // the collision processor
};

// One frame of the kart: controller, behaviour and its motion along the
// track (lane, borders, ground, gravity), then its pose, timers, collision
// volumes and voice checks. The body is laid along the lane each frame, as
// a driver keeping to it, so the kart laps the ring at its top speed.
void BM_CarFrameNormalDrive(benchmark::State& state) {
    RingRace ring;
    Car& car = *ring.car;
    const LaneOnTrack& lane = car.getTrackPosition()->mLane;
    for (auto _ : state) {
        car.mBehavior.mCarDir = lane.mLaneDirection;
        car.updateBeforeCollision(kDt, True);
        car.updateAfterCollision(kDt, &car);
        benchmark::DoNotOptimize(car.mPosition);
    }
}
BENCHMARK(BM_CarFrameNormalDrive);

// A multi-player race on a ring with AI paths 1 to 4, a fork and hop
// markers that do not hop: the player's kart (A held) and five computer
// karts on the grid, then two seconds of racing.
struct SixKartRace {
    SixKartRace() {
        trackgen::Options o;
        o.borders = true;
        o.aiPaths = true;
        o.fork = 3;
        o.hops = {{6, 7}};
        trackgen::Images im = trackgen::build(o);
        info.prepare(std::vector<uint8_t>(im.collision.begin(), im.collision.end()),
                     std::vector<uint8_t>(im.graphics.begin(), im.graphics.end()));
        gTrackInfo = &info;
        life.collisionProcessor();
        life.aiConfigure();  // loaded by the computer karts' first race
        CollisionProcessor::sGetInstance()->initSubSpace();
        scene.mRace = &race;
        scene.mCollideWorld = &world;
        gScene = &scene;
        CarDriver::preLoad();
        VORCarBehavior::sCommonParam.mCarFriction = 2 * ONE;
        for (int i = 0; i < 6; ++i) {
            Car* car = new Car();
            car->mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
            car->mCarIndex = i;
            car->mAIRank = i == 0 ? 0 : i - 1;
            world.RegisterCEntity(car);
            car->initDriver(CarDriverInfo::DriverType(0));
            car->getTrackPosition()->init(info.getTrackSection(0), 2 * ONE, 0);
            race.mCars.push_back(car);
            car->reset(6, i + 1, True);
            tune(*car);
        }
        race.mPlayerCar = race.mCars[0];
        InputManager::instance()->getGamePad().setKeyValue(BUTTON_A);
        InputManager::instance()->update();
        for (int f = 0; f < 64; ++f) race.updateLogic(kDt, True);
    }
    ~SixKartRace() {
        InputManager::instance()->getGamePad().setKeyValue(0);
        InputManager::instance()->update();
        for (Car* car : race.mCars) delete car;
        race.mCars.clear();
        life.stopAll();
        gScene = nullptr;
        gTrackInfo = nullptr;
    }
    Car& cpu() { return *race.mCars[1]; }
    TrackInfo info;
    CollisionManager world;
    MultiPlayerRace race;
    Scene scene;
    qzk_test::Services life;  // the collision processor and the computer karts' tuning
};

// One computer kart's controller frame in the running race: the power-up
// and jellyfish decisions, the catch-up against the player's kart, the
// way points, path upkeep, the kart ahead and the steering.
void BM_AIKartUpdate(benchmark::State& state) {
    SixKartRace six;
    Car& car = six.cpu();
    CarController& controller = *car.getController();
    for (auto _ : state) {
        car.mBehavior.mIncomingAction.reset();
        controller.update(kDt);
        benchmark::DoNotOptimize(car.mBehavior.mIncomingAction);
    }
}
BENCHMARK(BM_AIKartUpdate);

// A whole race logic frame of the six karts: each kart before collision
// (controller, behaviour, laps), the kart pairs, the collision processor
// and each kart after collision.
void BM_SixKartLogicFrame(benchmark::State& state) {
    SixKartRace six;
    for (auto _ : state) {
        six.race.updateLogic(kDt, True);
        benchmark::DoNotOptimize(six.race.mCars[0]->mPosition);
    }
}
BENCHMARK(BM_SixKartLogicFrame);

}  // namespace

namespace {

// The same frame while the kart spins on the ground: two turns in 1.0 s,
// started again whenever the last spin has ended, so nearly every frame
// turns the body, slows the kart and slides it along its old direction.
void BM_CarFrameSpin(benchmark::State& state) {
    RingRace ring;
    Car& car = *ring.car;
    VORCarBehavior& b = car.mBehavior;
    b.getState(VORCarBehavior::BS_SPINONGROUND)->init(nullptr);
    for (auto _ : state) {
        if (b.getCurrentState() != VORCarBehavior::BS_SPINONGROUND) {
            b.mSpeed = 10 * ONE;
            b.beginSpinOnGround(CRD_YAXISCLOCKWISE, 2, ONE);
        }
        car.updateBeforeCollision(kDt, True);
        car.updateAfterCollision(kDt, &car);
        benchmark::DoNotOptimize(car.mPosition);
    }
}
BENCHMARK(BM_CarFrameSpin);

// The same frame while the kart falls off the track: sent off at 10.0
// whenever it is not falling, so the frames are the 0.8 s drops with one
// respawn after each.
void BM_CarFrameFall(benchmark::State& state) {
    RingRace ring;
    Car& car = *ring.car;
    VORCarBehavior& b = car.mBehavior;
    for (auto _ : state) {
        if (b.getCurrentState() != VORCarBehavior::BS_FALLOUTOFTRACK && !b.mFalling) {
            b.mSpeed = 10 * ONE;
            b.mFalling = True;
            b.beginFallOutOfTrack();
        }
        car.updateBeforeCollision(kDt, True);
        car.updateAfterCollision(kDt, &car);
        benchmark::DoNotOptimize(car.mPosition);
    }
}
BENCHMARK(BM_CarFrameFall);

}  // namespace
