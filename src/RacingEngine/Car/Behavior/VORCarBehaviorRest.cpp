// VORCarBehavior: the player kart against walls: resting after six quick
// hits until the buttons free it, and the squash of a hard wall hit.
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// Any of these held frees a resting kart whatever its stuck direction.
constexpr uint32_t kDirectionPad = BUTTON_UP | BUTTON_DOWN | BUTTON_RIGHT | BUTTON_LEFT;
constexpr uint32_t kBrakeButtons = BUTTON_SHOULDER_L | BUTTON_SHOULDER_R;

// A border angle index in degrees, brought into (-180, 180].
fx32 borderDegrees(int index) {
    // Only the low 16 bits of the index are used as the angle.
    fx32 a = Angle::indexToDegrees(index & 0xFFFF);
    // Values above 180 are wrapped down, so 270 degrees becomes -90.
    if (a > Angle::_180_DEGREE.getDegrees()) a -= Angle::_360_DEGREE.getDegrees();
    return a;
}

}  // namespace

// Six quick wall hits while on the ground stop a player kart; the direction is recorded only on
// the first resting frame, so a backward or standing kart is freed by accelerating and a forward
// one by braking.
void VORCarBehavior::updateCarRest(fx32, fx32) {
    if (!isPlayerKart()) return;
    if (mBorderHitCount >= 6 && mOnGround) {
        if (!mResting) {
            mStuckBackward = Boolean(mSpeed <= 0);
            mStuckForward = Boolean(mSpeed > 0);
        }
        mResting = True;
        mSpeed = 0;
    }
    const uint32_t held = InputManager::instance()->getGamePad().getCurrent();
    const bool accelerate = (held & BUTTON_A) != 0;
    const bool brake = (held & kBrakeButtons) != 0;
    if ((accelerate && mStuckBackward) || (brake && mStuckForward) || (held & kDirectionPad) != 0) {
        mBorderTimer = 0;
        mResting = False;
        mBorderHitCount = 0;
        mStuckForward = mStuckBackward = False;
    }
    // These run every frame a pedal is held, resting or not, so the stuck flags follow the last
    // pedal pressed.
    if (accelerate) {
        mStuckForward = True;
        mStuckBackward = False;
    }
    if (brake) {
        mStuckBackward = True;
        mStuckForward = False;
    }
}

Boolean VORCarBehavior::checkCollisionScaleConditions() const {
    // Only the first frame of a wall hit counts, for a player kart that is neither drifting nor
    // jumping.
    if (mPrevBorderHit || !isPlayerKart() || (mStatus & (CBS_DRIFT | CBS_JUMP)) != 0 || !mBorderHit) return False;
    if (mCar.mTrackPosition == nullptr) return False;
    fx32 angle = borderDegrees(mCar.mTrackPosition->mBorderAngle);
    if (angle < 0) angle = -angle;
    // With 4096 per degree, the hit must be between 20 and 160 degrees off the border and the
    // speed above 12, so glancing hits along the wall are skipped.
    return Boolean(angle > 20 * 4096 && angle < 160 * 4096 && mSpeed > 12 * 4096);
}

void VORCarBehavior::updateScaleAfterCollision() {
    if (!checkCollisionScaleConditions()) return;
    if (mCollisionSpring != nullptr) {
        mCollisionSpring->reset();
        mCollisionSpring->startSimulate();
    }
    // 3686 / 4096 is about 0.9, so a speed of 20 drops to about 18.
    mSpeed = gMulFx32(3686, mSpeed);  // 0.9
}
