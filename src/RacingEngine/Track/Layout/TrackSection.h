// TrackSection: a piece of road between two cross-sections, as loaded from
// the track's collision image: its length, direction, race distances,
// flags, links, cross-sections, ground faces and sub-space; and the geometry
// computed on it (positions, ground height, road normal and direction,
// borders, the space test and the link test).
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Physics/Shapes/SectionFrame.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"
#include "RacingEngine/Track/Layout/TrackShape.h"

// A ground face: three corners {shape selector (non-zero: start shape),
// side selector (0: right), vertex index}, its unit normal, its surface type
// and the half of the road it belongs to (1 left, 0 right). Same layout as
// the record of the collision image.
struct UnitFace {
    struct Corner {
        uint32_t mShape;
        uint32_t mSide;
        int32_t mIndex;
    };
    Corner mCorners[3];
    VecFx32 mNormal;
    uint32_t mSurfaceType;
    uint32_t mFaceSide;
};
static_assert(sizeof(UnitFace) == 56, "a ground face is 56 bytes");

class TrackSection final : public SectionFrame {
public:
    enum EShape { ES_Start = 0, ES_End = 1 };
    enum EFlag : uint16_t {
        EF_Tunnel = 0x0001,
        EF_Jump = 0x0008,
        EF_LeftBorder = 0x0010,
        EF_RightBorder = 0x0020,
        EF_Respawn = 0x0040,
        EF_StartLine = 0x0080,
        EF_AIFork = 0x0100,
        EF_AfterJump = 0x0200,
        EF_SnowBoard = 0x0400,
        EF_CrossRoad = 0x0800,
        EF_CanFall = 0x1000,
    };
    // Flag bit of a section that crosses another road (mCrossRoadPair).
    static constexpr uint32_t kCrossRoad = EF_CrossRoad;

    // World position of side distance s (positive to the right) and forward
    // distance f; the second form moves it by t along v.
    void computePosition(fx32 s, fx32 f, Vector3Fx& out) const override;
    void computePosition(fx32 s, fx32 f, fx32 t, const Vector3Fx& v, Vector3Fx& out) const;
    // World position with y on the road face under it; returns that height.
    fx32 computeGroundPosition(fx32 s, fx32 f, Vector3Fx& out) const override;
    // The face's triangle; the normal is left zero.
    VORTriangle3D ExtractTriangleFromFace(const UnitFace& face) const;
    // Road normal and road direction at (s, f).
    void computeCurrentShapeNormal(fx32 s, fx32 f, Vector3Fx& out) const;
    void computeCurrentShapeDir(fx32 s, fx32 f, Vector3Fx& out) const;
    // p lies between this section's start plane and a following section's.
    Boolean isInSectionSpace(const VecFx32& p) const;
    // The side's border as a segment in (side, forward) coordinates.
    void getBorder2D(TrackShape::ESide side, Segment2D& out) const;
    // Unit vector along the side's outer edge, and that edge on world x/z.
    Vector3Fx getSideVector(TrackShape::ESide side) const;
    Segment2D getSideSegment2D(TrackShape::ESide side) const;
    // a is b or one of the next two sections after b on the side's branch
    // (a cross-road section matches its pair).
    static Boolean sIsLinked(const TrackSection* a, const TrackSection* b, TrackShape::ESide side);
    static Boolean isOnSameSection(const TrackSection* a, const TrackSection* b);
    // b is reached from a (or a from b) along the side's next links with at
    // most 100.0 of section lengths walked before it; length receives that
    // walked length (0 when not linked). A walk that comes round to a
    // section it has passed ends there.
    static Boolean sIsLinkedByLength(const TrackSection* a, const TrackSection* b, TrackShape::ESide side,
                                     fx32& length);
    // The side normal of the chosen cross-section at side distance d,
    // negated on the right side so that both sides point the same way.
    void computeUniformSideNormal(EShape shape, TrackShape::ESide side, fx32 d, VecFx32& out) const;
    // The chosen cross-section's maximum side distance, negative on the left.
    fx32 getMaxSideDistance(EShape shape, TrackShape::ESide side) const;
    // Debug drawing of the section: this build draws nothing.
    void DebugDraw() const {}

    // Sine (4.12) of the start and end cross-section angles.
    fx32 getStartShapeSine() const;
    fx32 getEndShapeSine() const;
    fx32 startShapeAngle() const override { return mStartShapeAngle; }
    // Following and preceding section: the left link, else the right one.
    const TrackSection* getNext() const { return mNextLeft != nullptr ? mNextLeft : mNextRight; }
    const TrackSection* getPrev() const { return mPrevLeft != nullptr ? mPrevLeft : mPrevRight; }
    bool hasFlag(uint32_t flag) const { return (mFlags & flag) != 0; }

    int32_t mId = 0;
    fx32 mLength = 0;
    Vector3Fx mDirection;
    fx32 mStartDistance = 0;
    fx32 mRankBase = 0;
    fx32 mRankScale = 0;
    fx32 mMinimapScale = 0;
    fx32 mMinimapBase = 0;
    uint16_t mFlags = 0;
    uint16_t mSpeedLaneIndex = 0xFFFF;
    const TrackSection* mNextLeft = nullptr;
    const TrackSection* mNextRight = nullptr;
    const TrackSection* mPrevLeft = nullptr;
    const TrackSection* mPrevRight = nullptr;
    const TrackSection* mCrossRoadPair = nullptr;
    // Angles between the section direction and the side axis of the start
    // and end cross-sections, fx32 radians.
    fx32 mStartShapeAngle = 0;
    fx32 mEndShapeAngle = 0;
    fx32 mRightBorderLength = 0;
    fx32 mRightBorderEnd = 0;
    fx32 mLeftBorderLength = 0;
    fx32 mLeftBorderEnd = 0;
    const TrackShape* mStartShape = nullptr;
    const TrackShape* mEndShape = nullptr;
    uint32_t mFaceCount = 0;
    const UnitFace* mFaces = nullptr;
    int32_t mSubSpaceIndex = -1;
    uint8_t mAIPathMask = 0;
    // Computer karts hop over a section whose marker lies within -5..5
    // (steering left above 0); larger magnitudes mark none.
    static constexpr int16_t kNoHopMarker = 0x7FFF;
    int16_t mHopMarker = kNoHopMarker;
};

// Sine (4.12) of an angle in fx32 radians, through degrees and the 16-bit
// angle index.
fx32 gSinOfRadians(fx32 radians);
