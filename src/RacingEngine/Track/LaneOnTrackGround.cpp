// LaneOnTrack: the ground under the object and the border limits.
#include "General/Debug/Assert.h"
#include <climits>

#include "RacingEngine/Track/LaneOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {
// Negating INT32_MIN would overflow, so it saturates to INT32_MAX.
fx32 magnitudeInLaneOnTrackGround(fx32 d) { return d == INT32_MIN ? INT32_MAX : (d < 0 ? -d : d); }

// Face side values of the records: 1 for the left half, 0 for the right.
uint32_t faceSideOf(TrackShape::ESide side) { return side == TrackShape::ES_Left ? 1u : 0u; }

// The face's stored normal replaces whatever the extracted triangle carries.
void setTriangle(VORTriangle3D& t, const TrackSection* section, const UnitFace& face) {
    t = section->ExtractTriangleFromFace(face);
    t.mNormal = face.mNormal;
}
}  // namespace

// Searches the faces of one side of a section; true on a hit.
static bool searchSide(const TrackSection* section, uint32_t faceSide, const Vector3Fx& p, LaneOnTrack& lane,
                       std::vector<const UnitFace*>* keep) {
    // A linear scan of the section's faces. The first face of the given side whose 2D projection
    // contains p wins, and its surface type is recorded.
    for (uint32_t i = 0; i < section->mFaceCount; ++i) {
        const UnitFace& face = section->mFaces[i];
        if (face.mFaceSide != faceSide) continue;
        if (keep != nullptr) keep->push_back(&face);
        VORTriangle3D t = section->ExtractTriangleFromFace(face);
        if (t.IsPointInSide2D(p)) {
            setTriangle(lane.mGroundTriangle, section, face);
            lane.mSurfaceType = face.mSurfaceType;
            return true;
        }
    }
    return false;
}

bool LaneOnTrack::searchGround(const Vector3Fx& p) {
    QZK_ASSERT(mWhichSide != TrackShape::ES_Undefine);
    // A section without faces has no array; the search then finds nothing.
    const UnitFace* FaceArray = mSection->mFaces;
    QZK_ASSERT(FaceArray || mSection->mFaceCount == 0);
    // The search order is: the own side of the current section, its other side, then each
    // neighbour's left faces before its right faces.
    uint32_t own = faceSideOf(mWhichSide);
    mFaceBuffer.clear();
    // The object's own side first; the list is kept for the fallback.
    for (uint32_t i = 0; i < mSection->mFaceCount; ++i)
        if (FaceArray[i].mFaceSide == own) mFaceBuffer.push_back(&FaceArray[i]);
    if (searchSide(mSection, own, p, *this, nullptr)) return true;
    if (searchSide(mSection, 1u - own, p, *this, nullptr)) return true;
    const TrackSection* neighbours[4] = {mSection->mNextLeft, mSection->mNextRight, mSection->mPrevLeft,
                                         mSection->mPrevRight};
    for (const TrackSection* n : neighbours) {
        // Neighbours are tried in the order next left, next right, prev left, prev right.
        if (n == nullptr || n->mFaces == nullptr) continue;
        if (searchSide(n, 1u, p, *this, nullptr) || searchSide(n, 0u, p, *this, nullptr)) return true;
    }
    return false;
}

fx32 LaneOnTrack::updateHeightOnTrack() {
    const Vector3Fx p = mLanePosition;
    // While the lane position stays over the same triangle, no search is done.
    if (!mGroundTriangle.IsPointInSide2D(p)) {
        // On a miss, the last own-side face is used, so the height still comes from a nearby
        // plane.
        if (!searchGround(p) && !mFaceBuffer.empty()) setTriangle(mGroundTriangle, mSection, *mFaceBuffer.back());
        mGroundNormal = mGroundTriangle.mNormal;
    }
    // The height is where a vertical line through p meets the triangle's plane.
    fx32 h = mGroundTriangle.getHeightOfPlaneWithVerticalLine(p);
    mGroundPosition = Vector3Fx(p.x, h, p.z);
    return h;
}

// The border's side distance varies linearly from the start width m at f = 0 to e at f = l.
// Example: m = 8, e = 4, l = 16, f = 8 gives 8 − 4 × 0.5 = 6. Beyond l it extrapolates, and a zero
// border length gives 0.
fx32 LaneOnTrack::getCurrentMaxSideDist(fx32 f, const TrackSection* section, TrackShape::ESide side) {
    bool right = side == TrackShape::ES_Right;
    fx32 m = section->mStartShape->getMaxSideDistance(right ? TrackShape::ES_Right : TrackShape::ES_Left);
    fx32 l = right ? section->mRightBorderLength : section->mLeftBorderLength;
    fx32 e = right ? section->mRightBorderEnd : section->mLeftBorderEnd;
    if (f <= 0) return m;
    if (l == 0) return 0;
    return fxa::sub32(m, gMulFx32(fxa::sub32(m, e), FX_DivAsync(f, l)));
}

fx32 LaneOnTrack::getCurrentMaxForwardDist(fx32 s, const TrackSection* section) {
    // An s of zero uses the left side's limits.
    bool right = s > 0;
    fx32 l = right ? section->mRightBorderLength : section->mLeftBorderLength;
    fx32 e = right ? section->mRightBorderEnd : section->mLeftBorderEnd;
    if (e == 0) return section->mLength;
    // The limit varies from mLength at s = 0 to the border length at |s| = e. Example: length 100,
    // l = 80, e = 10, |s| = 5 gives 100 − 20 × 0.5 = 90.
    return fxa::sub32(section->mLength,
                      gMulFx32(fxa::sub32(section->mLength, l), FX_DivAsync(magnitudeInLaneOnTrackGround(s), e)));
}

fx32 LaneOnTrack::getDistanceToBorder(fx32 s, fx32 f, const TrackSection* section, TrackShape::ESide side) {
    return fxa::sub32(getCurrentMaxSideDist(f, section, side), magnitudeInLaneOnTrackGround(s));
}

fx32 LaneOnTrack::getDistanceToBorder() const {
    return magnitudeInLaneOnTrackGround(getDistanceToBorder(mSideDistance, mForwardDistance, mSection, mWhichSide));
}

fx32 LaneOnTrack::getDistanceToMiddle() const { return magnitudeInLaneOnTrackGround(mSideDistance); }

fx32 LaneOnTrack::getWidth() const {
    const TrackShape* a = mSection->mStartShape;
    const TrackShape* b = mSection->mEndShape;
    fx32 w0 = fxa::add32(a->getMaxSideDistance(TrackShape::ES_Left), a->getMaxSideDistance(TrackShape::ES_Right));
    fx32 w1 = fxa::add32(b->getMaxSideDistance(TrackShape::ES_Left), b->getMaxSideDistance(TrackShape::ES_Right));
    // The total width is interpolated between the start and end cross-sections by the forward
    // factor.
    return fxa::add32(w0, gMulFx32(fxa::sub32(w1, w0), mForwardFactor));
}

Boolean LaneOnTrack::BorderCollidable() const {
    // Only the border of the object's own side is checked.
    uint32_t flag = mWhichSide == TrackShape::ES_Right ? TrackSection::EF_RightBorder : TrackSection::EF_LeftBorder;
    return Boolean(mSection->hasFlag(flag));
}
