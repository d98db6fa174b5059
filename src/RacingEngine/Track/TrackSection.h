// TrackSection: a piece of road between two cross-sections. This holds what
// the collision units use: the sub-space it belongs to, the angle between
// its side and forward axes, its direction and length, its links, and the
// world positions of (side, forward) points.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Track/TrackShape.h"

class TrackSection {
public:
    // Flag bit of a section that crosses another road (mCrossRoadPair).
    static constexpr uint32_t kCrossRoad = 0x800;

    // World position of side distance s (positive to the right) and forward
    // distance f.
    void computePosition(fx32 s, fx32 f, Vector3Fx& out) const;
    // The same moved by t along v.
    void computePosition(fx32 s, fx32 f, fx32 t, const Vector3Fx& v, Vector3Fx& out) const;
    // World position with y on the road face under it; returns that height.
    // A section without faces (as here) has height 0.
    fx32 computeGroundPosition(fx32 s, fx32 f, Vector3Fx& out) const;
    // a is b or one of the next two sections after b along the side's links
    // (a cross-road section matches its pair).
    static Boolean sIsLinked(const TrackSection* a, const TrackSection* b, TrackShape::ESide side);

    int32_t mId = 0;
    uint32_t mFlags = 0;
    fx32 mLength = 0;
    // Angle between the side and forward axes, fx32 radians.
    fx32 mStartShapeAngle = 0;
    Vector3Fx mDirection;
    TrackShape mStartShape;
    const TrackSection* mNextLeft = nullptr;
    const TrackSection* mNextRight = nullptr;
    const TrackSection* mPrevLeft = nullptr;
    const TrackSection* mPrevRight = nullptr;
    const TrackSection* mCrossRoadPair = nullptr;
    int32_t mSubSpaceIndex = -1;
};
