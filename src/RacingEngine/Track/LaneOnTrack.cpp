// LaneOnTrack: placing, moving and changing the frame of positions.
#include "RacingEngine/Track/LaneOnTrack.h"

#include "General/Math/Constants.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Physics/Collision/Capsule2D.h"
#include "RacingEngine/Track/TrackSection.h"

namespace {
TrackShape::ESide sideOf(fx32 s) { return s >= 0 ? TrackShape::ES_Right : TrackShape::ES_Left; }

const TrackSection* nextOf(const TrackSection* s) { return s->mNextLeft != nullptr ? s->mNextLeft : s->mNextRight; }
const TrackSection* prevOf(const TrackSection* s) { return s->mPrevLeft != nullptr ? s->mPrevLeft : s->mPrevRight; }
}  // namespace

void LaneOnTrack::setPosition(const TrackSection* section, fx32 f, fx32 s) {
    mSection = mLastSection = section;
    mForwardDistance = mLastForwardDistance = f;
    mSideDistance = mLastSideDistance = s;
    mWhichSide = sideOf(s);
    mSectionChanged = false;
}

void LaneOnTrack::updateLaneOnTrack(fx32 df, fx32 ds, Boolean newFrame, Boolean, Boolean) {
    if (mSection == nullptr) return;
    if (newFrame) {
        mLastSection = mSection;
        mLastSideDistance = mSideDistance;
        mLastForwardDistance = mForwardDistance;
    }
    const TrackSection* before = mSection;
    mSideDistance = fxa::add32(mSideDistance, ds);
    mForwardDistance = fxa::add32(mForwardDistance, df);
    while (mForwardDistance >= mSection->mLength && nextOf(mSection) != nullptr && mSection->mLength > 0) {
        mForwardDistance = fxa::sub32(mForwardDistance, mSection->mLength);
        mSection = nextOf(mSection);
    }
    while (mForwardDistance < 0 && prevOf(mSection) != nullptr && prevOf(mSection)->mLength > 0) {
        mSection = prevOf(mSection);
        mForwardDistance = fxa::add32(mForwardDistance, mSection->mLength);
    }
    mWhichSide = sideOf(mSideDistance);
    mSectionChanged = mSection != before;
}

void LaneOnTrack::get2DPositionOnTrack(const Vector3Fx& p, const TrackSection* section, fx32& f, fx32& s,
                                       TrackShape::ESide& side) {
    fx32 axisDegrees = gMulFx32(section->mStartShapeAngle, PI_INVDIV_180.raw());
    fx32 a = gSinIdx(Angle::degreesToIndex(axisDegrees));
    const Vector3Fx& dir = section->mDirection;
    Vector3Fx r = p - section->mStartShape.mCenterVertex;
    if (r.crossProduct(dir).y > 0) side = TrackShape::ES_Right;
    fx32 h = r.dotProduct(dir);
    fx32 m = (r - dir * h).getNorm();
    if (a != 0) s = FX_DivAsync(m, a);
    Vector3Fx lane;
    section->mStartShape.computeUnlimitLanePoint(side, s, lane);
    if (side == TrackShape::ES_Left) s = fxa::neg32(s);
    Vector3Fx v(fxa::sub32(p.x, lane.x), 0, fxa::sub32(p.z, lane.z));
    f = v.getNorm();
    if (f >= 2000) {
        fx32 along = v.dotProduct(dir);
        if (along < 0)
            f = fxa::neg32(f);
        else if (along == 0)
            f = 0;
    }
}

void LaneOnTrack::transformToSection(Capsule2D& capsule, const TrackSection* from, const TrackSection* other) {
    if (from == nullptr || other == nullptr || from == other) return;
    Vector3Fx world;
    from->mStartShape.computeUnlimitLanePoint(sideOf(capsule.mCenter.x), capsule.mCenter.x, world);
    world += from->mDirection * capsule.mCenter.y;
    fx32 f = 0, s = 0;
    TrackShape::ESide side = TrackShape::ES_Left;
    get2DPositionOnTrack(world, other, f, s, side);
    capsule.mCenter = Vector2Fx(s, f);
    capsule.calculate();
}

void LaneOnTrack::transformToSection(Capsule2D& capsule, const TrackSection* other) const {
    transformToSection(capsule, mSection, other);
}
