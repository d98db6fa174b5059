// VORCarStateFallOutOfTrack: the fall of a kart that left the track. Its
// begin makes the fall bit the whole status word (every other bit, a running
// boost's too, cleared) and plays the drop sound; for 0.8 s the kart drifts
// on in its fall direction at its fall speed while it sinks with half the
// gravity, then the next update respawns it. Its end clears the bit.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateFallOutOfTrack : public CarStatusState {
public:
    explicit VORCarStateFallOutOfTrack(VORCarBehavior* behavior)
        : CarStatusState(behavior, VORCarBehavior::CBS_FALLOUTOFTRACK) {}

    void begin(const VORCarAction& action) override;
    void update(fx32 dt) override;

    static constexpr fx32 kFallTime = 3276;  // 0.8 s

    fx32 mFallTime = 0;  // seconds left
};
