// The airborne states' checks on the race and the ground.
#include "RacingEngine/Car/Behavior/StateChecks.h"

#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Track/CarOnTrack.h"

// hasRace is tested first, so isRaceOver is only asked of an existing race.
bool gIsRaceOver() { return KartRace::get().hasRace() && KartRace::get().isRaceOver(); }

fx32 gHeightAboveGround(const VORCarBehavior& behavior) {
    const Car& car = behavior.getCar();
    const fx32 ground =
        car.getLastCollidedRamp() != nullptr ? car.getLastHeightOnRamp() : car.mTrackPosition->mLane.mGroundPosition.y;
    return fxa::sub32(behavior.mPosition.y, ground);
}

bool gIsCloseToGround(const VORCarBehavior& behavior) {
    // The raw fx32 height is compared as a float against 0.4 × 4096. A height of 1638 raw counts
    // as close; 1639 does not.
    return static_cast<float>(gHeightAboveGround(behavior)) < 1638.4f;
}
