// CarOnTrack: the track position of an object that drives along the road:
// its lane locator, its capsule in the current section's (side, forward)
// frame and the capsule of the previous frame, the handling of hits against
// the section borders and the section-flag questions of the kart behaviour.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"
#include "RacingEngine/Track/LaneOnTrack.h"

// A spike weapon's grid area (only passed through here).
struct GridArea;

class CarOnTrack {
public:
    CarOnTrack();

    // The lap state back to the start of a race, no border hit.
    void reset();
    // Placing, through the lane; the capsule is recentred on the new place
    // and the previous capsule takes the same place.
    void init(const TrackSection* section, fx32 f, fx32 s);
    void setPosition(const TrackSection* section, fx32 f, fx32 s, Boolean updateHeight, Boolean clearStartFlag);
    void setCapsuleParameters(fx32 front, fx32 back, fx32 radius, Boolean reversed);
    // The frame's move by distance towards heading; returns the last border result.
    int updateCarOnTrack(fx32 distance, Angle& heading, Boolean newFrame, Boolean countLap);
    // A move given as (side delta in x, forward delta in y); with newFrame
    // the current capsule first becomes the previous one.
    int updateCarOnTrack(const Vector3Fx& delta, Boolean newFrame);
    // Tests the capsule against the border of the lane's side and pushes the
    // object back; on a hit the border is written to border.
    int checkBorderCollision(Segment2D& border);

    Boolean isSnowBoard() const;
    Boolean isCurrentSectionJump() const;
    Boolean canFall() const;
    Boolean isCurrentSectionTunnel() const;
    Boolean isCurrentSectionCrossRoad() const;
    Boolean isNextSectionJump() const;

    // Distance from p to the lane's ground position.
    fx32 getHeightAboveRoad(const VecFx32& p) const;
    GridArea* computeSpikeGridArea(GridArea* area) const { return area; }
    // What remains of the current section plus the following snowboard
    // sections on the lane's branch; a warning when that is zero.
    fx32 getSnowBoardRemainLength() const;
    // The summed length of the run of jump sections from the current one
    // (forwards on the lane's branch, else backwards) and the lane's ground
    // height above the start centre of the first section after the run
    // (height 0 when the run reaches no such section).
    void computeJumpSectionInfo(Boolean forward, fx32& length, fx32& height) const;
    // The section where a forward distance d from the start of section
    // falls, walking the lane's branch, or the first jump section met on
    // the way (the last section reached when the branch ends).
    const TrackSection* computeSectionFromForwardDistance(fx32 d, const TrackSection* section) const;

    Capsule2D mCapsule;
    Capsule2D mLastCapsule;
    int mBorderAngle = 0;
    LaneOnTrack mLane;
    int mBorderHit = 0;

private:
    void recentreCapsule();
};
