// CarState: the base's driver link and the status-bit states.
#include "RacingEngine/Car/Behavior/CarState.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"

// The behaviour must exist: every state reaches the car through it.
CarState::CarState(VORCarBehavior* behavior) : mBehavior(behavior) { QZK_ASSERT(behavior != nullptr); }

void CarState::init(const SResource*) {
    // The driver is copied at init, so the car must already have its driver here.
    mDriverRef = mBehavior->getCar().mDriver;
    QZK_ASSERT_MSG(mDriverRef != nullptr, "mDriverRef");
}

void CarStatusState::begin(const VORCarAction&) { mBehavior->mStatus |= mBit; }

// The bit set in begin must still be set on every update.
void CarStatusState::update(fx32) { QZK_ASSERT_MSG((mBehavior->mStatus & mBit) != 0, "bCheck"); }

void CarStatusState::end() {
    // Without mClearedByEnd the bit stays set after the state ends.
    if (mClearedByEnd) mBehavior->mStatus &= ~mBit;
}
