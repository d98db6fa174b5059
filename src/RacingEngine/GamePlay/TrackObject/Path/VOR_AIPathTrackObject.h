// VOR_AIPathTrackObject: the base of the objects that follow an obstacle
// path of the track (class 26): its path id and start placement from the
// resource tree, a track position of its own, and the cursor over the run
// of obstacle path points carrying its id, rebuilt at every reset. The
// base neither moves, draws nor collides; the derived kinds do.
#pragma once
#include <cstdint>

#include "RacingEngine/Track/TrackObject.h"

class ObstaclePathInfo;
class TrackInfo;

class VOR_AIPathTrackObject : public TrackObject {
public:
    explicit VOR_AIPathTrackObject(Boolean hasTrackPosition = True, char kind = 0)
        : TrackObject(hasTrackPosition, kind) {}
    ~VOR_AIPathTrackObject() override;

    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    // Moves the object to the sub-space of the section its track position
    // entered (the placed objects' default skips that).
    void updatePosition(fx32 dt) override { CollideObject::updatePosition(dt); }
    ECollideObjectType getClass() const override { return ECO_AIPathTrackObject; }
    // The section the track position stands in (its placement's section
    // while it has none).
    int getTrackSectionIndex() const override;
    // "pathid", "tracksectionindex", "sidedistance", "fowarddistance" and
    // "height"; False (traced) for a section outside the track. No reset.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back into the sub-space of its section, the counter 0 and a fresh
    // cursor on the path's first point.
    void reset() override;
    // Steering by the path; nothing in the base.
    virtual void tuneLaneByPathPoint(fx32) {}

    // The cursor over the first run of points carrying pathId in the
    // track's table; none (traced) for -1, an id no point carries or no track.
    void setObstaclePath(int pathId, const TrackInfo* track);
    // half the road width at the track position x ((target - 100 x the
    // side fraction) / 100), target a side position in percent.
    fx32 calculateSideDistanceBetweenTarget(fx32 target) const;

    int32_t mPathId = -1;
    ObstaclePathInfo* mPathInfo = nullptr;  // owned
    int32_t mCounter = 0;
    fx32 mStartSideDistance = 0;
    fx32 mStartForwardDistance = 0;
    fx32 mStartHeight = 0;
};
