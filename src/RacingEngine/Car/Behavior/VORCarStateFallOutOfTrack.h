// VORCarStateFallOutOfTrack: the fall of a kart off the track. Its begin
// makes the fall bit the whole status word (every other bit cleared), its end
// clears it; the fall itself comes later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateFallOutOfTrack : public CarStatusState {
public:
    explicit VORCarStateFallOutOfTrack(VORCarBehavior* behavior)
        : CarStatusState(behavior, VORCarBehavior::CBS_FALLOUTOFTRACK) {}

    void begin(const VORCarAction&) override { mBehavior->mStatus = VORCarBehavior::CBS_FALLOUTOFTRACK; }
};
