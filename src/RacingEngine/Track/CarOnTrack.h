// CarOnTrack: the track position of an object that drives along the road:
// its capsule in the current section's (side, forward) frame, the capsule of
// the previous frame, and its lane position.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Physics/Collision/Capsule2D.h"
#include "RacingEngine/Track/LaneOnTrack.h"

class CarOnTrack {
public:
    CarOnTrack();

    // Places the object and its capsule at (f, s) of section.
    void init(const TrackSection* section, fx32 f, fx32 s);
    void setCapsuleParameters(fx32 front, fx32 back, fx32 radius, Boolean reversed);
    // A move given as (side delta in x, forward delta in y). With newFrame
    // the current capsule first becomes the previous one. The capsule is
    // recentred on the new position; the last border result is returned.
    int updateCarOnTrack(const Vector3Fx& delta, Boolean newFrame);

    Capsule2D mCapsule;
    Capsule2D mLastCapsule;
    int mBorderAngle = 0;
    LaneOnTrack mLane;
    int mBorderHit = 0;

private:
    void recentreCapsule();
};
