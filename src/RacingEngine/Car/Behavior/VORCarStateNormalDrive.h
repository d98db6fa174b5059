// VORCarStateNormalDrive: the state a kart is in almost all the time. Its
// begin sets the normal-drive bit and turns the driver figure straight, its
// end clears the bit; the driving itself comes later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateNormalDrive : public CarStatusState {
public:
    explicit VORCarStateNormalDrive(VORCarBehavior* behavior)
        : CarStatusState(behavior, VORCarBehavior::CBS_NORMALDRIVE) {}

    void begin(const VORCarAction& action) override;

    // Degrees per second while a slide is folded back (set by the behaviour's init).
    fx32 mSlideTurnRate = 0;
    fx32 mBodyTurnRate = 0;
};
