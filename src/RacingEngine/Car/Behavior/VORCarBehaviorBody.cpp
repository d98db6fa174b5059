// VORCarBehavior: the body's direction on the track and the drawn body
// (scale and direction from the player kart's springs).
#include "RacingEngine/Car/Behavior/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// The signed angle from u to v in fx32 degrees, in (-180, 180]: the arc
// cosine of their dot product, negative when v lies clockwise of u seen
// from above.
fx32 signedAngle(const Vector3Fx& u, const Vector3Fx& v) {
    fx32 a = Angle::indexToDegrees(gAcosIdx(u.dotProduct(v)));
    if (fxa::sub32(gMulFx32(u.z, v.x), gMulFx32(u.x, v.z)) < 0) a = -a;
    if (a <= -Angle::_180_DEGREE.getDegrees()) a += Angle::_360_DEGREE.getDegrees();
    if (a > Angle::_180_DEGREE.getDegrees()) a -= Angle::_360_DEGREE.getDegrees();
    return a;
}

fx32 springPos(const SpringPhysicsObject* s) { return s != nullptr ? s->getPos() : 0; }

}  // namespace

void VORCarBehavior::computeCarBodyDirection() {
    CarOnTrack* track = mCar.mTrackPosition;
    if (track == nullptr) return;
    Vector3Fx body(mCarDir.x, 0, mCarDir.z);
    body.normalize();
    Angle a(signedAngle(body, track->mLane.mLaneDirection));
    track->mCapsule.setDirectionAngle(a, track->mLane.mSection);
}

Vector3Fx VORCarBehavior::getScale() const {
    if (!isPlayerKart()) return Vector3Fx::UNIT_SCALE;
    const fx32 side = fxa::add32(4096, springPos(mCollisionSpring));
    fx32 up = fxa::add32(4096, springPos(mJumpSpring));
    if ((mStatus & CBS_SQUASH) != 0) up /= 2;
    return Vector3Fx(side, up, side);
}

Vector3Fx VORCarBehavior::getRenderCarDir() const {
    const fx32 wobble = springPos(mWobbleSpring);
    if (!isPlayerKart() || wobble == 0) return mCarDir;
    Matrix33Fx turn;
    turn.defRotate(mCarUp, Angle(wobble));
    return mCarDir * turn;
}
