// LaneOnTrack: keeps one moving object (kart, camera, moving track object,
// thrown weapon) located on the section chain: section, side distance and
// forward distance, the lane line and the ground under the object, the turn
// of the lane between sections, and the lap state and race distances.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/Layout/TrackShape.h"

class Capsule2D;
class TrackSection;
class TrackSectionHistory;
struct UnitFace;

class LaneOnTrack {
public:
    // Cross-road switches allowed in one update; a point outside the borders
    // of both sections of a crossing would otherwise switch back and forth.
    static constexpr int kMaxCrossRoadSwitches = 2;

    // Placing: (f, s) of section without lap counting, the ground updated,
    // then the lap state of a new race and the history refilled.
    void init(const TrackSection* section, fx32 f, fx32 s);
    // Placing without lap counting; the ground only with updateHeight; with
    // clearStartFlag a section other than the start section clears the
    // before-start-line mark.
    void setPosition(const TrackSection* section, fx32 f, fx32 s, Boolean updateHeight = True,
                     Boolean clearStartFlag = False);
    // Placing with the side given, then a forward move of f with lap counting.
    void setPosition(const TrackSection* section, fx32 f, fx32 s, TrackShape::ESide side, Boolean updateHeight);
    // The frame's move: distance in the direction heading (degrees relative
    // to the section direction).
    void updateLaneOnTrack(fx32 distance, Angle& heading, Boolean newFrame, Boolean countLap);
    // A move given as forward and side deltas.
    void updateLaneOnTrack(fx32 df, fx32 ds, Boolean newFrame, Boolean updateHeight, Boolean countLap);

    void compute2dPosition(Vector2Fx& out) const { out = Vector2Fx(mSideDistance, mForwardDistance); }
    void compute2dPositionLast(Vector2Fx& out) const { out = Vector2Fx(mLastSideDistance, mLastForwardDistance); }
    const TrackSection* getNextSectionPtr() const;
    fx32 getDistanceToMiddle() const;
    fx32 getWidth() const;
    // Border side distance of the side at forward distance f.
    static fx32 getCurrentMaxSideDist(fx32 f, const TrackSection* section, TrackShape::ESide side);
    // Forward limit of the section at side distance s.
    static fx32 getCurrentMaxForwardDist(fx32 s, const TrackSection* section);
    // The same limit on the given side with the signed s: a side distance
    // of the other sign moves the limit past the end cross-section.
    static fx32 getCurrentMaxForwardDist(fx32 s, const TrackSection* section, TrackShape::ESide side);
    // Border side distance minus |s| (negative outside the border).
    static fx32 getDistanceToBorder(fx32 s, fx32 f, const TrackSection* section, TrackShape::ESide side);
    // The same for the object itself, never negative.
    fx32 getDistanceToBorder() const;
    Boolean BorderCollidable() const;
    // World point p located in section: forward f, side s and side; the
    // caller initialises the outputs (0, 0, left).
    static void get2DPositionOnTrack(const Vector3Fx& p, const TrackSection* section, fx32& f, fx32& s,
                                     TrackShape::ESide& side);
    // Re-expresses a capsule given in the current section's frame (its side
    // distance taken on the lane's side) in the frame of other.
    void transformToSection(Capsule2D& capsule, const TrackSection* other) const;
    // The same for a capsule given in the frame of from (side distance taken
    // on the side of its sign).
    static void transformToSection(Capsule2D& capsule, const TrackSection* from, const TrackSection* other);
    // Re-anchors the object on section at the 2D location of p.
    void calculate2DPositionOnTrack(Vector3Fx& p, const TrackSection* section);
    // The ground under the lane position; returns its height.
    fx32 updateHeightOnTrack();
    fx32 computePositionOnGround() { return updateHeightOnTrack(); }

    // Start cross-section lane point of section at s (on side) moved by f
    // along the section direction; the origin for no section.
    static Vector3Fx get3DPositionOnTrack(const TrackSection* section, TrackShape::ESide side, fx32 f, fx32 s);
    // The current section's cross-road pair lies towards the left of the
    // lane (False without a pair).
    Boolean isCrossRoadPairTowardLeft() const;
    void computeUniformSideNormal(TrackSection::EShape shape, TrackShape::ESide side, fx32 d, VecFx32& out) const;
    // mLanePosition recomputed from the start lane point, the forward
    // factor and the lane vector.
    void updateCachedData();
    // The lane direction turned towards the next direction by the forward
    // factor, normalised unless zero.
    void computeBlendedLaneDirection(Vector3Fx& out) const;
    // The turn towards the next direction, as for a move that stays in the
    // section.
    void updateDeltaAngleOnShape();
    // Maximum side distance of that side of the chosen cross-section.
    fx32 getShapeLength(TrackSection::EShape shape, TrackShape::ESide side) const;
    // Normal of the triangle start centre, start right vertex 1, end centre
    // (zero when the start cross-section has no right segment).
    void computeMiddleGroundNormal(VecFx32& out) const;
    // Debug lines of the section's side: at every step of side distance
    // from 0 to the side's width on the start cross-section, the lane from
    // there to the same fraction of the end cross-section's width, and the
    // start cross-section's normal there. Returns the number of lines drawn
    // (none for a step that is not positive).
    static int drawLanes(const TrackSection* section, TrackShape::ESide side, fx32 step);
    void draw() const {}
    // The last-frame fields take the current values.
    void updateLastFrameInfo();

    // Lap state and race distances.
    void checkRankCondition();
    fx32 computeLapDistance() const { return mLapDistance; }
    fx32 computeRealDriveDistance() const;
    fx32 computeRemoteDriveDistance() const { return computeRealDriveDistance(); }
    fx32 computeMinimapDistance() const;
    fx32 computeRankDistance() const;
    // The next respawn section ahead in the race direction; distance = 0.
    const TrackSection* findNextRespawnSection(fx32& distance) const;
    // The most recently entered respawn section of the history.
    const TrackSection* findPrevRespawnSection(fx32& distance) const;
    // Lap state back to the start of a race; the position is kept.
    void reset();
    void setSectionHistory(TrackSectionHistory* history);
    void initSectionHistory(const TrackSection* section);

    const TrackSection* mSection = nullptr;
    int mRecursionDepth = 0;
    fx32 mSideDistance = 0;
    fx32 mEndSideDistance = 0;
    fx32 mSideFactor = 0;
    fx32 mForwardDistance = 0;
    fx32 mForwardFactor = 0;
    Vector3Fx mStartLanePoint;
    Vector3Fx mEndLanePoint;
    Vector3Fx mLanePosition;
    Vector3Fx mGroundNormal;
    VORTriangle3D mGroundTriangle;
    uint32_t mSurfaceType = 0;
    Vector3Fx mGroundPosition;
    Vector3Fx mLaneVector{0, 0, -4096};
    Vector3Fx mLaneDirection{0, 0, -4096};
    Vector3Fx mNextDirection;
    Vector3Fx mPrevLaneVector;
    TrackShape::ESide mWhichSide = TrackShape::ES_Right;
    fx32 mDeltaAngle = 0;
    int mWrongWaySectionId = -1;
    Boolean mWrongWay = False;
    fx32 mLapDistance = 0;
    TrackSectionHistory* mHistory = nullptr;
    const TrackSection* mLastSection = nullptr;
    fx32 mLastSideDistance = 0;
    fx32 mLastForwardDistance = 0;
    fx32 mLastDeltaAngle = 0;
    TrackShape::ESide mLastWhichSide = TrackShape::ES_Undefine;
    bool mReversed = false;
    int mBeforeStartLine = 1;
    bool mSectionChanged = false;
    uint8_t mLapCount = 0;
    bool mRaceEnded = false;
    fx32 mRemoteDistance = 0;
    int mCrossRoadSwitches = 0;
    std::vector<const UnitFace*> mFaceBuffer;

private:
    // The body of both forms: the capsule centre (side, forward) in from, its side distance
    // taken on side, re-expressed in other.
    static void transformToSection(Capsule2D& capsule, const TrackSection* from, TrackShape::ESide side,
                                   const TrackSection* other);
    // Puts the object at the start of section with side distance s.
    void place(const TrackSection* section, fx32 s, TrackShape::ESide side);
    void updateRecursive(fx32 df, fx32 ds, Boolean countLap);
    Boolean onEnterNextSection(fx32 f, fx32 s, Boolean countLap);
    Boolean onEnterPrevSection(fx32 f, fx32 s, Boolean countLap);
    Boolean onEnterNeighbour(const TrackSection* left, const TrackSection* right, bool ahead, fx32 f, fx32 s,
                             Boolean countLap);
    Boolean crossRoadSwitch(fx32 f, fx32 s, TrackShape::ESide limitSide);
    void updateSideDistance(fx32 s);
    void updateNextDirection(bool backwards);
    void updateDeltaAngle(bool entered, const Vector3Fx& rememberedDirection, fx32 ds);
    Vector3Fx worldPointOf(fx32 f, fx32 s) const;
    bool searchGround(const Vector3Fx& p);
    void lapForward(const TrackSection* entering, Boolean countLap);
    void lapBackward();
    void fillHistory(const TrackSection* section);
};
