// VORCarBehavior: the body's direction on the track and the drawn body
// (scale and direction from the player kart's springs).
#include "RacingEngine/Car/Behavior/Param/FlatAngle.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// A missing spring counts as position 0, so whatever it feeds falls back to the unscaled or
// unturned value.
fx32 springPos(const SpringPhysicsObject* s) { return s != nullptr ? s->getPos() : 0; }

}  // namespace

// Only the flat part of the body direction counts. Its signed angle from the lane direction sets
// the capsule's direction in the current section. Without a track position nothing changes.
void VORCarBehavior::computeCarBodyDirection() {
    CarOnTrack* track = mCar.mTrackPosition;
    if (track == nullptr) return;
    Vector3Fx body(mCarDir.x, 0, mCarDir.z);
    body.normalize();
    Angle a(gFlatSignedAngle(body, track->mLane.mLaneDirection));
    track->mCapsule.setDirectionAngle(a, track->mLane.mSection);
}

Vector3Fx VORCarBehavior::getScale() const {
    if (!isPlayerKart()) return Vector3Fx::UNIT_SCALE;
    // Example: a collision spring at 0.25 (1024) gives a side scale of 5120 (1.25) on both x and
    // z.
    const fx32 side = fxa::add32(4096, springPos(mCollisionSpring));
    fx32 up = fxa::add32(4096, springPos(mJumpSpring));
    // A squashed kart is drawn at half its sprung height.
    if ((mStatus & CBS_SQUASH) != 0) up /= 2;
    return Vector3Fx(side, up, side);
}

Vector3Fx VORCarBehavior::getRenderCarDir() const {
    const fx32 wobble = springPos(mWobbleSpring);
    // Other karts, or a wobble position of 0, keep the body direction. Otherwise it turns about
    // the up vector by the spring's position taken as an angle.
    if (!isPlayerKart() || wobble == 0) return mCarDir;
    Matrix33Fx turn;
    turn.defRotate(mCarUp, Angle(wobble));
    return mCarDir * turn;
}
