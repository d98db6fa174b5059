// The behaviour tests' kart on the straight road.
#include "BehaviorFixture.h"

#include "RacingEngine/Track/CarOnTrack.h"

namespace kart {

void BehaviorTest::SetUp() {
    road = std::make_unique<road::StraightRoad>(4, 2);
    direction = std::make_unique<trk::RaceDirection>(false);
    KartGameServices::Register(&services);
}

void BehaviorTest::TearDown() {
    car.reset();
    KartGameServices::Withdraw(&services);
    direction.reset();
    road.reset();
}

void BehaviorTest::makeKart(Car::EType type, fx32 f, fx32 s) {
    car = std::make_unique<Car>();
    car->mType = type;
    // The hippo-jump state stays itself: the behaviour hands it the sender.
    for (int k = 1; k < VORCarBehavior::BS_HIPPOJUMP; ++k)
        b().mStates[k] = new ProbeState(&b(), b().mStates[k], k, calls);
    car->mTrackPosition->init(road->section(1), f, s);
    b().reset();
    // What init leaves for the first ground test: the road's up vector.
    b().mPrevUp = car->mTrackPosition->mLane.mGroundNormal;
    calls.clear();
    services.log.clear();
}

std::unique_ptr<VOR_HippoBelly> makeBelly(HippoBellyResources* tuning, const std::vector<Vector3Fx>& points) {
    auto belly = std::make_unique<VOR_HippoBelly>(tuning);
    for (const Vector3Fx& p : points) {
        auto* unit = new HippoBellyUnitAdvanced();
        unit->mHopPoint = p;
        unit->mPrevUnit = belly->mLastUnit;
        if (belly->mLastUnit != nullptr) belly->mLastUnit->mNextUnit = unit;
        else belly->mFirstUnit = unit;
        belly->mLastUnit = unit;
    }
    return belly;
}

std::vector<std::string> BehaviorTest::take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
}

}  // namespace kart
