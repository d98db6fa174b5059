// LaneOnTrack: an object's position on the chain of track sections (section,
// side distance, forward distance) and the change of frame of points and
// capsules between sections. This holds what the collision units read; the
// lane points, ground search, laps and ranks come with the track model.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Track/TrackShape.h"

class Capsule2D;
class TrackSection;

class LaneOnTrack {
public:
    // Places the object at forward f and side s of section; the last-frame
    // values take the same place and the section-changed flag is cleared.
    void setPosition(const TrackSection* section, fx32 f, fx32 s);
    // Moves by df along the track and ds sideways, walking into the next or
    // previous sections while the forward distance leaves the section.
    void updateLaneOnTrack(fx32 df, fx32 ds, Boolean newFrame, Boolean updateHeight, Boolean countLap);

    // (side, forward).
    void compute2dPosition(Vector2Fx& out) const { out = Vector2Fx(mSideDistance, mForwardDistance); }
    // World point p located in section: forward f, side s and side; the
    // caller initialises the outputs.
    static void get2DPositionOnTrack(const Vector3Fx& p, const TrackSection* section, fx32& f, fx32& s,
                                     TrackShape::ESide& side);
    // Re-expresses a capsule given in the current section's frame in the
    // frame of other.
    void transformToSection(Capsule2D& capsule, const TrackSection* other) const;
    // The same for a capsule given in the frame of from.
    static void transformToSection(Capsule2D& capsule, const TrackSection* from, const TrackSection* other);

    const TrackSection* mSection = nullptr;
    fx32 mSideDistance = 0;
    fx32 mForwardDistance = 0;
    Vector3Fx mGroundNormal;
    TrackShape::ESide mWhichSide = TrackShape::ES_Right;
    const TrackSection* mLastSection = nullptr;
    fx32 mLastSideDistance = 0;
    fx32 mLastForwardDistance = 0;
    bool mSectionChanged = false;
};
