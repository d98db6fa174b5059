// CarOnTrack: moving the capsules with the lane and the border push.
#include "RacingEngine/Track/CarOnTrack.h"

#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {
// Front length, back length and radius of every fresh capsule until setCapsuleParameters gives the
// object its own.
constexpr fx32 kDefaultCapsule = 20480;  // 5.0

// The angle index in degrees: (index x 360 x 65536 + 2^19) >> 20.
fx32 degreesOf(int index) { return Angle::indexToDegrees(index); }

// Degrees brought into (-180, 180].
fx32 wrapDegrees(fx32 d) {
    // Each loop moves d by a whole turn until it fits; 270 becomes 270 - 360 = -90, and -180 is
    // not above -180, so it becomes 180.
    const fx32 half = Angle::_180_DEGREE.getDegrees(), full = Angle::_360_DEGREE.getDegrees();
    while (d > half) d -= full;
    while (d <= -half) d += full;
    return d;
}
}  // namespace

// Both capsules get the default size, so the previous capsule has a size even before a placement
// copies the current one into it.
CarOnTrack::CarOnTrack() {
    mCapsule.init(kDefaultCapsule, kDefaultCapsule, kDefaultCapsule, False);
    mLastCapsule.init(kDefaultCapsule, kDefaultCapsule, kDefaultCapsule, False);
}

// With mBorderHit cleared, updateCarOnTrack answers 0 until checkBorderCollision reports again.
void CarOnTrack::reset() {
    mLane.reset();
    mBorderHit = 0;
}

// Must follow every move of the lane so that the capsule stands where the lane is; the capsule
// recomputes itself from the new centre.
void CarOnTrack::recentreCapsule() {
    mLane.compute2dPosition(mCapsule.mCenter);
    mCapsule.calculate();
}

// Copying the capsule after placing makes both capsules agree, so the next frame starts with no
// move from the old place.
void CarOnTrack::init(const TrackSection* section, fx32 f, fx32 s) {
    mLane.init(section, f, s);
    recentreCapsule();
    mLastCapsule = mCapsule;
}

void CarOnTrack::setPosition(const TrackSection* section, fx32 f, fx32 s, Boolean updateHeight,
                             Boolean clearStartFlag) {
    mLane.setPosition(section, f, s, updateHeight, clearStartFlag);
    recentreCapsule();
    mLastCapsule = mCapsule;
}

// Only the current capsule changes size; the previous one keeps its old sizes until a new frame or
// a placement copies it.
void CarOnTrack::setCapsuleParameters(fx32 front, fx32 back, fx32 radius, Boolean reversed) {
    mCapsule.init(front, back, radius, reversed);
}

// The copy comes before the move, so mLastCapsule holds the capsule from before it; extra moves
// without newFrame keep that same previous capsule.
int CarOnTrack::updateCarOnTrack(fx32 distance, Angle& heading, Boolean newFrame, Boolean countLap) {
    if (newFrame) mLastCapsule = mCapsule;
    mLane.updateLaneOnTrack(distance, heading, newFrame, countLap);
    recentreCapsule();
    return mBorderHit;
}

// delta.z is not used.
int CarOnTrack::updateCarOnTrack(const Vector3Fx& delta, Boolean newFrame) {
    if (newFrame) mLastCapsule = mCapsule;
    mLane.updateLaneOnTrack(delta.y, delta.x, newFrame, True, True);
    recentreCapsule();
    return mBorderHit;
}

int CarOnTrack::checkBorderCollision(Segment2D& border) {
    const TrackSection* section = mLane.mSection;
    const TrackShape::ESide side = mLane.mWhichSide;
    const bool right = side == TrackShape::ES_Right;
    // Cleared first, so every early return leaves a no-hit result for updateCarOnTrack to report.
    mBorderHit = 0;
    if (section == nullptr || !mLane.BorderCollidable()) return 0;
    Segment2D s;
    section->getBorder2D(side, s);
    // A border of no length pushes nowhere.
    if (s.mStart == s.mEnd) return 0;
    fx32 d = LaneOnTrack::getDistanceToBorder(mCapsule.mCenter.x, mCapsule.mCenter.y, section, side);
    Boolean frontEnd = True;
    int32_t position = 0;
    Boolean hit = mCapsule.segmentIntersection(s, frontEnd, position);
    // The test goes on when the capsule crosses the segment or the centre's distance d is
    // negative.
    if (!hit && d >= 0) return 0;
    // v runs from the segment's end to its start in (x, z); along +z the acos gives 0, so push is
    // -90 degrees; along +x the acos gives 90, v.x > 0 makes g -90, and push is 0.
    Vector3Fx v(fxa::sub32(s.mStart.x, s.mEnd.x), 0, fxa::sub32(s.mStart.y, s.mEnd.y));
    v.normalize();
    fx32 g = degreesOf(gAcosIdx(v.dotProduct(Vector3Fx(0, 0, 4096))));
    if (v.x > 0) g = -g;
    Angle push(wrapDegrees(fxa::sub32(-g, Angle::_90_DEGREE.getDegrees())));
    const Vector2Fx& p = frontEnd ? mCapsule.mFront : mCapsule.mBack;
    fx32 b = LaneOnTrack::getDistanceToBorder(p.x, p.y, section, side);
    // An end farther than the radius from the border is not pushed: radius 5.0 and b 6.0 give
    // -1.0.
    if (fxa::sub32(mCapsule.mRadius, b) < 0) return 0;
    // A right border of a jump section followed by an after-jump section gives no hit.
    if (right && section->hasFlag(TrackSection::EF_Jump)) {
        const TrackSection* next = section->getNext();
        if (next != nullptr && next->hasFlag(TrackSection::EF_AfterJump)) return 0;
    }
    mBorderHit = right ? 1 : -1;
    // Radius 5.0 and b 3.0 give -2.0 on the right and +2.0 on the left; the lane moves that far
    // towards push without starting a frame.
    fx32 m = right ? fxa::sub32(b, mCapsule.mRadius) : fxa::sub32(mCapsule.mRadius, b);
    mLane.updateLaneOnTrack(m, push, False, True);
    int angle = gCalculateAngle(Vector3Fx(mCapsule.mDirection.x, 0, mCapsule.mDirection.y),
                                Vector3Fx(s.mDirection.x, 0, s.mDirection.y), Vector3Fx(0, 4096, 0));
    // On the left the index is negated and kept to 16 bits, so 0x1000 becomes 0xF000.
    if (!right) angle = (-gIndexUnsignedToSigned(angle)) & 0xFFFF;
    mBorderAngle = angle;
    border = s;
    return mBorderHit;
}

// These queries read the lane's section without a null test, so the lane must have been placed.
Boolean CarOnTrack::isSnowBoard() const { return Boolean(mLane.mSection->hasFlag(TrackSection::EF_SnowBoard)); }
Boolean CarOnTrack::isCurrentSectionJump() const { return Boolean(mLane.mSection->hasFlag(TrackSection::EF_Jump)); }
// A section with a border on one side only can still let the object fall.
Boolean CarOnTrack::canFall() const {
    const TrackSection* s = mLane.mSection;
    bool bothBorders = s->hasFlag(TrackSection::EF_LeftBorder) && s->hasFlag(TrackSection::EF_RightBorder);
    return Boolean(s->hasFlag(TrackSection::EF_CanFall) && !bothBorders);
}
Boolean CarOnTrack::isCurrentSectionTunnel() const { return Boolean(mLane.mSection->hasFlag(TrackSection::EF_Tunnel)); }
Boolean CarOnTrack::isCurrentSectionCrossRoad() const {
    return Boolean(mLane.mSection->hasFlag(TrackSection::EF_CrossRoad));
}
Boolean CarOnTrack::isNextSectionJump() const {
    const TrackSection* n = mLane.getNextSectionPtr();
    return Boolean(n != nullptr && n->hasFlag(TrackSection::EF_Jump));
}
