// A kart on a straight road for the behaviour tests: the road and the race
// direction, one kart placed on it, the kart's behaviour with its states
// (but the hippo jump) wrapped in a probe that records its calls and passes them on, and kart
// services that record what the behaviour asks of the game.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_HippoBelly.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"
#include "tests/RacingEngine/Track/TrackFixture.h"

namespace kart {

constexpr fx32 kOne = 4096;
constexpr fx32 kDt = 128;  // 1/32 s

// Passes the calls on to the real state and records them as "begin 2",
// "update 2", "end 2".
class ProbeState : public CarState {
public:
    ProbeState(VORCarBehavior* behavior, CarState* real, int index, std::vector<std::string>& log)
        : CarState(behavior), mReal(real), mIndex(index), mLog(log) {}
    ~ProbeState() override { delete mReal; }
    void init(const SResource* res) override { mReal->init(res); }
    void begin(const VORCarAction& a) override {
        mLog.push_back("begin " + std::to_string(mIndex));
        mReal->begin(a);
    }
    void update(fx32 dt) override {
        mLog.push_back("update " + std::to_string(mIndex));
        mReal->update(dt);
    }
    void end() override {
        mLog.push_back("end " + std::to_string(mIndex));
        mReal->end();
    }
    CarState* real() const { return mReal; }
    // Hands the real state over (the probe then holds none).
    CarState* release() {
        CarState* r = mReal;
        mReal = nullptr;
        return r;
    }

private:
    CarState* mReal;
    int mIndex;
    std::vector<std::string>& mLog;
};

// Records the sounds; anchor drag of 3 frames at half speed, shield of 4 frames.
class RecordingServices : public KartGameServices {
public:
    fx32 getAnchorDragDuration() override { return 3 * kDt; }
    fx32 getAnchorDragEffect() override { return kOne / 2; }
    void playAnchorHitSFX(Car*) override { log.push_back("anchor play"); }
    void updateAnchorHitSFX(Car*) override { log.push_back("anchor update"); }
    void stopAnchorHitSFX(Car*) override { log.push_back("anchor stop"); }
    fx32 getBubbleShieldDuration() override { return 4 * kDt; }
    void playBubbleShieldSFX(Car*, BubbleShieldSound s) override { log.push_back("shield " + std::to_string(s)); }

    std::vector<std::string> log;
};

// A hippo belly of the given tuning whose chain holds the points in
// placement order.
std::unique_ptr<VOR_HippoBelly> makeBelly(HippoBellyResources* tuning, const std::vector<Vector3Fx>& points);

class BehaviorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The kart of the given type placed at (f, s) of section 1 and reset.
    void makeKart(Car::EType type = Car::TYPE_PLAYER, fx32 f = 5 * kOne, fx32 s = 0);
    VORCarBehavior& b() { return car->mBehavior; }
    // The calls the states recorded since the last take.
    std::vector<std::string> take();
    void frames(int n) {
        for (int i = 0; i < n; ++i) b().update(kDt);
    }

    std::unique_ptr<road::StraightRoad> road;
    std::unique_ptr<trk::RaceDirection> direction;
    std::unique_ptr<Car> car;
    RecordingServices services;
    std::vector<std::string> calls;
};

}  // namespace kart
