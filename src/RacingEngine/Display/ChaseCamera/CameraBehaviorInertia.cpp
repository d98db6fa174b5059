// CameraBehavior: the inertia mode, how the chase camera follows the kart in
// normal driving: lagging heading, speed stretch, jumps and falls, the wall
// behind the kart, the wrong-way swing and the landing bounce.
#include <cmath>

#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Behavior/VORCarStateNormalDrive.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

constexpr fx32 kOne = 4096;
constexpr fx32 k90InCameraBehaviorInertia = 90 * 4096;
constexpr fx32 k180 = 180 * 4096;
// Status bits under which the camera only trails the kart: the target direction is left alone and
// the eye sits straight behind.
constexpr uint32_t kFollowOnly = CameraBehavior::ST_ROLLINAIR | CameraBehavior::ST_ATTACKTOAIR;

// The table sine of x degrees.
fx32 sinDeg(fx32 degrees) { return gSinIdx(gCameraAngleIndex(degrees)); }

// The arc cosine of c in degrees.
fx32 acosDeg(fx32 c) { return Angle::indexToDegrees(gAcosIdx(c)); }

// Caps a blend factor at 1.0.
fx32 minOne(fx32 v) { return v > kOne ? kOne : v; }

// (1 - k) a + k b.
fx32 blend(fx32 a, fx32 b, fx32 k) { return fxa::add32(gMulFx32(fxa::sub32(kOne, k), a), gMulFx32(k, b)); }

Vector3Fx blend(const Vector3Fx& a, const Vector3Fx& b, fx32 k) {
    return Vector3Fx(blend(a.x, b.x, k), blend(a.y, b.y, k), blend(a.z, b.z, k));
}

Vector3Fx turnedAboutUp(const Vector3Fx& v, fx32 degrees) {
    Matrix33Fx m;
    m.defRotate(Vector3Fx(0, kOne, 0), Angle(degrees));
    return v * m;
}

// The point distance back along f from p, raised by lift on world y.
Vector3Fx behind(const Vector3Fx& p, const Vector3Fx& f, fx32 distance, fx32 lift) {
    Vector3Fx e = p - f * distance;
    e.y = fxa::add32(e.y, lift);
    return e;
}

}  // namespace

// Ground velocity plus slide velocity, divided by eight times the max speed. Straight ahead at max
// speed with a unit flat forward and no slide, this gives 1/8 (fx 512).
fx32 CameraBehavior::speedRatio() const {
    const Vector3Fx v = flatForward() * mBehavior->mSpeed + mBehavior->mSlideDir * mBehavior->mSlideSpeed;
    return gDivFx32(VEC_Mag(&v), gMulFx32(mBehavior->mMaxSpeed, 8 * kOne));
}

// When the kart points more than 90 degrees away from the lane direction, d is turned by 2a - 180,
// or by 2a + 180 for negative a. For example, a of 120 turns it by 60 degrees.
void CameraBehavior::applyWrongWayRule(Vector3Fx& d) {
    Vector3Fx q = lane().mLaneDirection;
    if (gIsRaceReversed()) q = turnedAboutUp(q, k180);
    fx32 a = acosDeg(q.dotProduct(d));
    // acos alone gives 0 to 180. The sign of the y part of d × q tells which side of the lane
    // direction d lies on.
    if (fxa::sub32(gMulFx32(d.z, q.x), gMulFx32(d.x, q.z)) < 0) a = fxa::neg32(a);
    if (a < -k90InCameraBehaviorInertia || a > k90InCameraBehaviorInertia) {
        d = turnedAboutUp(d, a < -k90InCameraBehaviorInertia ? fxa::add32(2 * a, k180) : fxa::sub32(2 * a, k180));
        // On the first wrong-way frame the chase distance is saved and lengthened by 3.0. The
        // changed flag keeps this from repeating on every frame.
        if (!changed) {
            turnAroundDistance = mChaseDistance;
            mChaseDistance = fxa::add32(mChaseDistance, 3 * kOne);
            changed = true;
        }
    } else if (changed) {
        // Back within 90 degrees, the saved distance is restored.
        mChaseDistance = turnAroundDistance;
        changed = false;
    }
}

void CameraBehavior::updateTargetDirection(const Vector3Fx& flatPos) {
    const fx32 second = mBehavior->mSlideSpeed;
    const Vector3Fx d = flatForward();
    // Any positive slide speed (1 is the smallest fx32 step) blends the flat forward with the
    // slide direction. The weights are the sines of a quarter of the slide and body turn rates.
    if (second >= 1) {
        const auto* drive =
            static_cast<const VORCarStateNormalDrive*>(mBehavior->getState(VORCarBehavior::BS_NORMALDRIVE));
        const fx32 sin0 = sinDeg(gMulFx32(drive->mSlideTurnRate, kOne / 4));
        const fx32 sin1 = sinDeg(gMulFx32(drive->mBodyTurnRate, kOne / 4));
        const Vector3Fx& w = mBehavior->mSlideDir;
        mTargetDir = Vector3Fx(fxa::add32(gMulFx32(d.x, sin0), gMulFx32(w.x, sin1)), 0,
                               fxa::add32(gMulFx32(d.z, sin0), gMulFx32(w.z, sin1)));
        mTargetDir.normalize();
    } else if ((mStatus & ST_FALLOUTOFTRACK) != 0) {
        mTargetDir = flatPos;
        mTargetDir.normalize();
    } else if ((mStatus & (kFollowOnly | ST_SPINONGROUND)) == 0) {
        Vector3Fx dir = d;
        // The wrong-way correction runs only when TurnAround_Enabled is false.
        if (!TurnAround_Enabled) applyWrongWayRule(dir);
        mTargetDir = Vector3Fx(dir.x, 0, dir.z);
        mTargetDir.normalize();
    }
}

// Shortens the chase line when the segment from the kart back to the camera would cross the border
// on the kart's side. Returns whether the three targets were changed.
bool CameraBehavior::applyWallRule(fx32& heightTarget, fx32& lookTarget, fx32& distTarget) {
    const LaneOnTrack& l = lane();
    const TrackSection* section = l.mSection;
    if (section == nullptr) return false;
    const fx32 sLat = l.mSideDistance;
    const bool right = sLat > 0;
    const TrackShape::ESide side = right ? TrackShape::ES_Right : TrackShape::ES_Left;
    const fx32 maxSide = LaneOnTrack::getCurrentMaxSideDist(l.mForwardDistance, section, side);
    const Vector3Fx edge = section->getSideVector(side);
    const fx32 c = mForward.dotProduct(edge);
    fx32 angle = acosDeg(c);
    // Folding c < 0 keeps the angle within 0 to 90 degrees.
    if (c < 0) angle = fxa::sub32(k180, angle);
    // At 1 degree or less, the camera runs nearly parallel to the edge and nothing is limited.
    if (angle <= kOne) return false;

    const Vector3Fx x = mForward.crossProduct(edge);
    const Vector3Fx& p = mCar->mPosition;
    const Segment2D chase(Vector2Fx(p.x, p.z), Vector2Fx(fxa::sub32(p.x, gMulFx32(mForward.x, mChaseDistance)),
                                                         fxa::sub32(p.z, gMulFx32(mForward.z, mChaseDistance))));
    const TrackSection* hit = section;
    // If the current section's border is not crossed, the neighbour the chase line points into is
    // tried: next when facing against the edge vector, previous otherwise.
    if (!chase.checkIntersection(section->getSideSegment2D(side))) {
        hit = c < 0 ? (right ? section->mNextRight : section->mNextLeft)
                    : (right ? section->mPrevRight : section->mPrevLeft);
        if (hit == nullptr || !chase.checkIntersection(hit->getSideSegment2D(side))) return false;
    }
    // Only a border-flagged section counts, and the cross product's sign must show the camera
    // swinging toward that side.
    if (right ? !(hit->hasFlag(TrackSection::EF_RightBorder) && x.y < 0)
              : !(hit->hasFlag(TrackSection::EF_LeftBorder) && x.y > 0))
        return false;

    // e is the chase line's sideways reach. For example, sLat 2.0, maxSide 5.0 and e 4.0 give 6.0
    // > 5.0, so t = 3.0 / 4.0 = 0.75.
    const fx32 e = gMulFx32(mChaseDistance, sinDeg(angle));
    if (right ? fxa::add32(sLat, e) <= maxSide : fxa::sub32(sLat, e) >= fxa::neg32(maxSide)) return false;
    fx32 t = gDivFx32(right ? fxa::sub32(maxSide, sLat) : fxa::add32(sLat, maxSide), e);
    // A kart already past its border gives a negative ratio: no table index.
    if (t < 0) t = 0;
    if (t > kOne) t = kOne;
    const fx32 s2 = sinDeg(Angle::indexToDegrees(gSinIdx(t)));
    distTarget = gMulFx32(s2, mChaseDistance);
    lookTarget = gMulFx32(mLookDistance, s2);
    // The camera rises by what it loses in distance: a chase of 10.0 cut to 6.0 lifts the eye
    // target by 4.0.
    heightTarget = fxa::add32(mEyeHeight, fxa::sub32(mChaseDistance, distTarget));
    return true;
}

void CameraBehavior::updateDistance(fx32 dt, fx32 hAbove, fx32 distTarget) {
    if (mLimited == 0) {
        const bool boosting = (mStatus & (ST_BOOST | ST_BOOSTEDGE | ST_FAST)) != 0;
        // The stretch is the speed ratio plus 1.0, or plus 1.2 (4915) under boost or fast. At max
        // speed straight ahead with chase 10.0 this gives 11.25, or 13.25 when boosting.
        const fx32 stretch = fxa::add32(speedRatio(), boosting ? 4915 : kOne);
        mDesiredDistance = gMulFx32(stretch, mChaseDistance);
        // In the air, a tenth of the height above ground (409 / 4096) is added.
        if (mBehavior->mOnGround.value() != 1) mDesiredDistance = fxa::add32(mDesiredDistance, gMulFx32(hAbove, 409));
        // The blend step is dt / 0.3 (1228) without a cap: dt 1/60 gives about 0.056.
        const fx32 j = gDivFx32(dt, 1228);
        mCurDistance = blend(mCurDistance, mDesiredDistance, j);
    } else {
        // A wall-limited distance converges faster, at 7 dt capped at 1.
        mCurDistance = blend(mCurDistance, distTarget, minOne(gMulFx32(dt, 7 * kOne)));
    }
}

void CameraBehavior::updateEye(fx32 dt, const Vector3Fx& target, fx32 hAbove) {
    if ((mStatus & kFollowOnly) != 0) {
        mEye = behind(target, mForward, mCurDistance, mCurHeight);
    } else if ((mStatus & ST_JUMP) != 0 && gFx32ToFloat(hAbove) < 0.4f) {
        mEye = behind(target, mForward, mCurDistance, fxa::add32(gMulFx32(hAbove, 1228), mCurHeight));
    } else if ((mStatus & ST_FALLOUTOFTRACK) == 0) {
        // Back on track, the fall timer resets.
        mFallTimer = 0;
        mEye = behind(target, mForward, mCurDistance, mCurHeight);
    } else if (mFallTimer < mFallDelay) {
        mFallTimer = fxa::add32(mFallTimer, dt);
        mEye = behind(target, mForward, mCurDistance, mCurHeight);
    }
}

void CameraBehavior::updateLandingSpring(fx32 dt) {
    // The spring steps before any restart, so a new landing starts from a reset this frame.
    mSpring.simulate(dt);
    const bool onGround = mBehavior->mOnGround.value() == 1;
    // A landing is a change from airborne to grounded with last frame's gravity speed below -10.0.
    if (onGround && mPrevOnGround.value() != 1 && gFx32ToFloat(mPrevGravitySpeed) < -10.0f) {
        mSpring.reset();
        mSpring.startSimulate();
    }
    // Saved for the next frame's landing test.
    mPrevOnGround = mBehavior->mOnGround;
    mPrevGravitySpeed = mBehavior->mGravitySpeed;
}

void CameraBehavior::updateInertiaMode(fx32 dt) {
    if (mBehavior == nullptr || mCar == nullptr || mCar->getTrackPosition() == nullptr) return;
    const Vector3Fx& p = mCar->mPosition;
    const fx32 ground = lane().mGroundPosition.y;
    // Height above ground is 0 while the second jump marker is set.
    const fx32 hAbove = mCar->mJumpMarker[1] == 0 ? fxa::sub32(p.y, ground) : 0;
    Vector3Fx target = p;
    // On low jumps without either marker, the target stays on the ground so the camera ignores
    // small hops.
    if ((mStatus & ST_JUMP) != 0 && mCar->mJumpMarker[0] != 1 && mCar->mJumpMarker[1] != 1 &&
        static_cast<double>(hAbove) / 4096.0 < 0.4)
        target.y = ground;
    updateTargetDirection(target);

    const double fx = mForward.x, fy = mForward.y, fz = mForward.z;
    // A forward shorter than 0.001 (4.096 raw) has no usable direction and is replaced outright.
    if (std::sqrt(fx * fx + fy * fy + fz * fz) < 4.096) mForward = mTargetDir;
    // The follow rate is 3 dt capped at 1: dt 1/60 gives 0.05 per frame.
    const fx32 k = minOne(gMulFx32(dt, 3 * kOne));
    mForward = blend(mForward, mTargetDir, k);
    // The look point uses last frame's look distance, before the blend below.
    const Vector3Fx look = target + mForward * mCurLookDistance;

    fx32 heightTarget = mEyeHeight, lookTarget = mLookDistance, distTarget = mChaseDistance;
    // The wall rule is skipped while falling, and mLimited then keeps its last value.
    if ((mStatus & ST_FALLOUTOFTRACK) == 0) mLimited = applyWallRule(heightTarget, lookTarget, distTarget) ? 1 : 0;
    mCurLookDistance = blend(mCurLookDistance, lookTarget, k);
    mCurHeight = blend(mCurHeight, heightTarget, k);
    updateDistance(dt, hAbove, distTarget);
    updateEye(dt, target, hAbove);

    Vector3Fx viewDir = look - mEye;
    viewDir.normalize();
    const Vector3Fx side = Vector3Fx(0, kOne, 0).crossProduct(viewDir);
    // The far position keeps the view angle it already has.
    if (mCamera != nullptr && mPositionType != CPT_FAR) mCamera->viewAngle = mCameraFov;
    updateLandingSpring(dt);
    if (mCamera == nullptr) return;
    // The spring offset is added to the eye height only when handed to the camera; mEye itself is
    // unchanged.
    mCamera->setAll(Vector3Fx(mEye.x, fxa::add32(mEye.y, mSpring.getPos()), mEye.z), -viewDir, Vector3Fx(0, -kOne, 0),
                    -side);
}
