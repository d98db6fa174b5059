// VOR_OneWayLine: an invisible line on the ground that karts may cross one
// way only (class 16). A kart heading across it from the blocked side is
// held radius + 0.4 off the line and its speed is capped; from the open side
// it passes.
#pragma once
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class VOR_OneWayLine : public PlacedTrackObject<ECO_OneWayLine> {
public:
    // "tracksectionindex", then the line from the first two points of the
    // arrays "sectionid", "sidedistance", "forwarddistance" (each ground
    // points of their sections). Refused (traced) for fewer than 2 points,
    // an array shorter than "sectionid" or a section outside the track;
    // then filed in its section.
    Boolean init(const SResource* entry, TextureManager*) override;

    // Karts only, within twice the line's length of its start: a kart
    // coming from the blocked side is slowed to 15.0 when it will cross
    // soon, and hit (the correction that puts it off the line) when it
    // touches or crosses the line.
    CollideResult collide(CollideObject* other) override;
    // The kart moved by the correction; frees the data.
    void onCollide(CollideInfo& info) override;

    Vector2Fx mStart;
    Vector2Fx mEnd;
    fx32 mLength = 0;
};
