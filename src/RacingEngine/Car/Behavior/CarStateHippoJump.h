// CarStateHippoJump: the hops over a hippo belly. It keeps the belly that
// launched the kart (the last hippo-jump message's sender); its begin sets
// its status bit and its end clears it; the hops come later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class TrackObject;

class CarStateHippoJump : public CarStatusState {
public:
    explicit CarStateHippoJump(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_HIPPOJUMP) {}

    // The belly of the last hippo-jump message.
    TrackObject* mHippoBellyRef = nullptr;
};
