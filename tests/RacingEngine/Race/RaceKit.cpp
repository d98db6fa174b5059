// Race test kit: the test kart and its factory.
#include "tests/RacingEngine/Race/RaceKit.h"

#include <cmath>
#include <cstddef>

#include "RacingEngine/Track/CarOnTrack.h"

namespace racekit {

namespace {

std::vector<double> gSpeeds;
std::size_t gMade = 0;

Car* makeTestKart() {
    const double speed = gMade < gSpeeds.size() ? gSpeeds[gMade] : 0.0;
    ++gMade;
    return new TestKart(speed);
}

}  // namespace

void TestKart::updatePosition(fx32 dt) {
    CarOnTrack* position = getTrackPosition();
    // (The behaviour's frame of no time at the ready stage is no move.)
    if (position != nullptr && position->mLane.mSection != nullptr && dt != 0) {
        const fx32 forward = static_cast<fx32>(std::lround(mSpeed * dt));
        position->updateCarOnTrack(Vector3Fx(0, forward, 0), True);
        ++mMoves;
    }
    Car::updatePosition(dt);
}

TestKartFactory::TestKartFactory(std::vector<double> speeds) : mSaved(Race::sCarFactory) {
    gSpeeds = std::move(speeds);
    gMade = 0;
    Race::sCarFactory = &makeTestKart;
}

TestKartFactory::~TestKartFactory() {
    Race::sCarFactory = mSaved;
    gSpeeds.clear();
}

TestKart* testKart(Car* car) { return dynamic_cast<TestKart*>(car); }

}  // namespace racekit
