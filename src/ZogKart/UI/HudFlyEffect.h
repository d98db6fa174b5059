// A screen point carried in a straight line from a start to a target at a
// constant speed; the owner reads the point each frame and draws with it.
// The flight's length is known at the start, and the last step snaps to the
// target, so it ends exactly there whatever the frame steps were.
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Vector2Fx.h"

class HudFlyEffect {
public:
    // speed in pixels a second; 0 is traced and ends the flight at the next update.
    void start(const Vector2Fx& from, const Vector2Fx& to, fx32 speed);
    void update(fx32 dt);
    bool isFinished() const { return mFinished; }
    Vector2Fx getCurrentPos() const { return mCurrent; }

private:
    Vector2Fx mFrom;
    Vector2Fx mTo;
    Vector2Fx mCurrent;
    Vector2Fx mDirection;
    fx32 mSpeed = 0;
    fx32 mRemaining = 0;
    bool mFinished = true;
};
