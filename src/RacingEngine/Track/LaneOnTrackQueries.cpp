// LaneOnTrack: queries on the lane and the section that the race does not
// need every frame (positions from track coordinates, the cross-road side,
// side normals, the blended direction, the middle ground normal) and the
// lane debug lines.
#include "RacingEngine/Display/Renderer.h"
#include "RacingEngine/Physics/Shapes/Fx32Triangle.h"
#include "RacingEngine/Track/LaneOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

// Interpolates linearly in s from the section length at s 0 to the side's border length at s equal
// to the border end e, with no clamp past e. Example: length 100, border length 60, border end 10
// and s 5 give 100 - 40 * 5/10 = 80.
fx32 LaneOnTrack::getCurrentMaxForwardDist(fx32 s, const TrackSection* section, TrackShape::ESide side) {
    bool right = side == TrackShape::ES_Right;
    fx32 l = right ? section->mRightBorderLength : section->mLeftBorderLength;
    fx32 e = right ? section->mRightBorderEnd : section->mLeftBorderEnd;
    // A zero border end would divide by zero.
    if (e == 0) return section->mLength;
    return fxa::sub32(section->mLength, gMulFx32(fxa::sub32(section->mLength, l), FX_DivAsync(s, e)));
}

// The side comes from the caller, not from the sign of s; a null section yields the origin.
Vector3Fx LaneOnTrack::get3DPositionOnTrack(const TrackSection* section, TrackShape::ESide side, fx32 f, fx32 s) {
    if (section == nullptr) return Vector3Fx::ZERO;
    Vector3Fx p;
    section->mStartShape->computeUnlimitLanePoint(side, s, p);
    return p + section->mDirection * f;
}

// True when the normalized offset from this start centre to the pair's start centre, crossed with
// the lane direction, has a positive y; coincident centres leave that offset zero, so the result
// is False.
Boolean LaneOnTrack::isCrossRoadPairTowardLeft() const {
    if (mSection == nullptr || mSection->mCrossRoadPair == nullptr) return False;
    Vector3Fx d = mSection->mCrossRoadPair->mStartShape->getCenterVertex() - mSection->mStartShape->getCenterVertex();
    if (d != Vector3Fx::ZERO) d.normalize();
    return Boolean(d.crossProduct(mLaneDirection).y > 0);
}

void LaneOnTrack::computeUniformSideNormal(TrackSection::EShape shape, TrackShape::ESide side, fx32 d,
                                           VecFx32& out) const {
    out = Vector3Fx::ZERO;
    if (mSection != nullptr) mSection->computeUniformSideNormal(shape, side, d, out);
}

// Recomputes mLanePosition as mStartLanePoint + mForwardFactor * mLaneVector; it must run again
// after any of those three change.
void LaneOnTrack::updateCachedData() { VEC_MultAdd(mForwardFactor, &mLaneVector, &mStartLanePoint, &mLanePosition); }

void LaneOnTrack::computeBlendedLaneDirection(Vector3Fx& out) const {
    Vector3Fx turn = mNextDirection - mLaneDirection;
    VEC_MultAdd(mForwardFactor, &turn, &mLaneDirection, &out);
    if (out != Vector3Fx::ZERO) out.normalize();
}

void LaneOnTrack::updateDeltaAngleOnShape() { updateDeltaAngle(false, mLaneDirection, 0); }

fx32 LaneOnTrack::getShapeLength(TrackSection::EShape shape, TrackShape::ESide side) const {
    if (mSection == nullptr) return 0;
    const TrackShape* s = shape == TrackSection::ES_Start ? mSection->mStartShape : mSection->mEndShape;
    return s->getMaxSideDistance(side);
}

void LaneOnTrack::computeMiddleGroundNormal(VecFx32& out) const {
    out = Vector3Fx::ZERO;
    if (mSection == nullptr) return;
    const TrackShape* start = mSection->mStartShape;
    // Right vertex 1 exists only with at least one right segment; otherwise the normal stays zero.
    if (start->getNumSegmentsEachSide(TrackShape::ES_Right) < 1) return;
    Fx32Triangle t(start->getCenterVertex(), start->getVertex(TrackShape::ES_Right, 1),
                   mSection->mEndShape->getCenterVertex());
    Fx32Triangle::sGetTriangleNormal(t, out);
    if (Vector3Fx(out) != Vector3Fx::ZERO) gSafeNormalize(&out, &out);
}

// Steps the side distance from 0 up to the start width, each time drawing a line to the matching
// end point plus a normal stub. Example: width 10 and step 4 visit 0, 4 and 8, and 6 is returned.
int LaneOnTrack::drawLanes(const TrackSection* section, TrackShape::ESide side, fx32 step) {
    if (section == nullptr || step <= 0) return 0;
    const unsigned short laneColour = 0x03E0, normalColour = 0x001F;
    const fx32 width = section->mStartShape->getMaxSideDistance(side);
    const fx32 endWidth = section->mEndShape->getMaxSideDistance(side);
    int lines = 0;
    // int64_t keeps d + step from overflowing fx32; a non-positive step is rejected above because
    // the loop would never end.
    for (int64_t d = 0; d <= width; d += step) {
        const fx32 at = static_cast<fx32>(d);
        VecFx32 a, b, n;
        section->mStartShape->computeLanePoint(side, at, a);
        // The same fraction of the end cross-section's width.
        const fx32 endAt = width != 0 ? gMulFx32(endWidth, FX_DivAsync(at, width)) : 0;
        section->mEndShape->computeLanePoint(side, endAt, b);
        section->mStartShape->computeNormal(side, at, n);
        Renderer::G3_drawLine(a, b, laneColour);
        Renderer::G3_drawLine(a, Vector3Fx(a) + Vector3Fx(n), normalColour);
        lines += 2;
    }
    return lines;
}
