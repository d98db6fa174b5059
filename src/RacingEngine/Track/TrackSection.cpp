// TrackSection: world positions and the link test.
#include "RacingEngine/Track/TrackSection.h"

void TrackSection::computePosition(fx32 s, fx32 f, Vector3Fx& out) const {
    Vector3Fx lane;
    // The sign of s picks the side and its magnitude is the distance. With s = -3 the point lies 3
    // units toward the left outer vertex; s = 0 takes the left side at distance 0, which is the
    // centre vertex.
    mStartShape.computeUnlimitLanePoint(s > 0 ? TrackShape::ES_Right : TrackShape::ES_Left, s, lane);
    // The forward distance runs along mDirection from that lane point, with no limit to mLength.
    out = lane + mDirection * f;
}

void TrackSection::computePosition(fx32 s, fx32 f, fx32 t, const Vector3Fx& v, Vector3Fx& out) const {
    computePosition(s, f, out);
    out += v * t;
}

fx32 TrackSection::computeGroundPosition(fx32 s, fx32 f, Vector3Fx& out) const {
    computePosition(s, f, out);
    out.y = 0;
    return 0;
}

Boolean TrackSection::sIsLinked(const TrackSection* a, const TrackSection* b, TrackShape::ESide side) {
    if (a == nullptr || b == nullptr) return False;
    const TrackSection* x = b;
    // Checks at most three sections: b, then the next two along the chosen side. The walk stops
    // early at a null link.
    for (int step = 0; step < 3 && x != nullptr; ++step) {
        if (a == x) return True;
        if ((x->mFlags & kCrossRoad) != 0 && a == x->mCrossRoadPair) return True;
        x = side == TrackShape::ES_Right ? x->mNextRight : x->mNextLeft;
    }
    return False;
}
