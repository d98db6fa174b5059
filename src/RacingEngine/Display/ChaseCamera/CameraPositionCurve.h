// CameraPositionCurve: one scripted camera flight (the start-line and
// race-end cameras): the eye's offset from the kart over time as three
// curves in the kart's side, up and forward axes, with its delay, duration
// and the follow speed used while it runs.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/SR_Curve.h"

struct CameraPositionCurve {
    // The last key's time, scaled by the duration in milliseconds when the
    // times are fractions; set when the curve starts.
    fx32 mMaxTime = 0;
    Boolean mPercentTime = False;
    Curve mX, mY, mZ;
    fx32 mDelay = 0;
    fx32 mDuration = 0;
    fx32 mSmoothFollowSpeed = 0;
};
