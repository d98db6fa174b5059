// CarController: frame ids and the writes into the behaviour's action.
#include "RacingEngine/Car/Controller/CarController.h"

#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

// Each controller takes the next id at construction. Nothing shown resets the count.
int32_t CarController::sFrameIdCount = 0;

CarController::CarController(VORCarBehavior* behavior, Car* car)
    : mFrameId(sFrameIdCount++), mBehavior(behavior), mCar(car) {}

// Bits are OR-ed, so actions from several calls in one frame add up until the incoming action is
// reset.
void CarController::addAction(int32_t bits) { mBehavior->mIncomingAction.mAction |= bits; }

// alsoCurrent also writes the action being applied now.
void CarController::setSteering(int32_t steering, Boolean alsoCurrent) {
    mBehavior->mIncomingAction.mSteering = steering;
    if (alsoCurrent) mBehavior->mCurrentAction.mSteering = steering;
}
