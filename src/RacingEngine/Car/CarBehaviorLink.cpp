// Car: where the kart meets its behaviour, its controller and its driver
// figure. Until they are attached the kart keeps its own pose: its track
// position's ground point, facing the lane, upright; it has no controller
// and nothing falls, boosts or takes messages.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Driver/CarDriver.h"
#include "RacingEngine/Track/CarOnTrack.h"

void Car::initDriver(CarDriverInfo::DriverType) {
    delete mDriver;
    mDriver = new CarDriver();
    mRenderer.mDriver = mDriver;
}

void Car::initBehaviorCommonParameters(const SResource*) {}

void Car::initBehavior(const SResource*, int) {}

// The behaviour's reset also ends an anchor drag: the speed factor goes back
// to 1.0 (the kart's reset stops the drag's cue).
void Car::resetBehavior() {}

void Car::resetDriver() {}

void Car::updateController(fx32) {}

void Car::updateBehavior(fx32) {}

void Car::passMessageToBehavior(const MessageBase&) {}

void Car::setBehaviorHeadingReversed() {}

Boolean Car::isBehaviorFalling() const { return False; }

Boolean Car::isBehaviorBoosting() const { return False; }

void Car::getBehaviorPose(Vector3Fx& position, Vector3Fx& forward, Vector3Fx& up) const {
    position = mTrackPosition->mLane.mGroundPosition;
    forward = mTrackPosition->mLane.mLaneDirection;
    up = Vector3Fx(0, 4096, 0);
}

CarController* Car::createController() { return nullptr; }

void Car::destroyController() { mController = nullptr; }
