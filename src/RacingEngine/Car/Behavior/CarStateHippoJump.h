// CarStateHippoJump: the hops over a hippo belly. The kart hops from the
// belly's first point in its driving direction to each following point on a
// parabola as high as the belly's jump height above the higher end, moving
// at the belly's jump speed and turning its body towards the hop at the
// belly's rotate speed; its speed is held for the jump and given back at the
// end of the chain. A point closer than one raw step to the hop's start
// (no parabola through it) is passed over for the next one. Its begin sets
// its status bit and its end clears it.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Physics/Shapes/VOR_Parabola.h"

class HippoBellyUnitAdvanced;
class KartHippoBelly;

class CarStateHippoJump : public CarStatusState {
public:
    explicit CarStateHippoJump(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_HIPPOJUMP) {}

    void begin(const VORCarAction& action) override;
    void update(fx32 dt) override;
    void end() override;

    // The hop from the kart's position to the target point: its start, its
    // flat direction and its parabola.
    void RefreshInternalState();

    // The belly of the last hippo-jump message.
    KartHippoBelly* mHippoBellyRef = nullptr;
    // The point the kart left and the point it flies to.
    const HippoBellyUnitAdvanced* mCurrentHippoUnitRef = nullptr;
    const HippoBellyUnitAdvanced* mCurrentObjectUnitRef = nullptr;
    VOR_Parabola mHopParabola;
    Vector3Fx mHopDir;
    Vector3Fx mHopStart;
    fx32 mSavedSpeed = 0;

private:
    // Starts the hop to the target point, passing over points too close to
    // the kart for a parabola; false (and normal driving requested) when
    // the chain ends first.
    bool startHop();
    // The body direction turned towards the hop direction by at most dt x
    // the belly's rotate speed, or the hop direction itself when the turn
    // would pass it.
    Vector3Fx turnedBody(fx32 dt) const;
    // The kart has passed the target point from P.
    bool passedTarget(const Vector3Fx& p) const;
    // The landing-and-take-off sound at the kart.
    void playHopSound() const;
};
