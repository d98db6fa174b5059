// VOR_FallingObject: flight, arrival, the hit test and the kart's flip.
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObject.h"

#include <cmath>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"
#include "RacingEngine/GamePlay/TrackObject/FallingObjectInfo.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectArea.h"
#include "RacingEngine/Physics/Shapes/Sphere.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponManager.h"

namespace {

constexpr fx32 kArrivalDistance = 2048;  // 0.5
// The spin angle is in fx32 degrees, so a full turn is 360 × 4096 = 1474560.
constexpr int64_t kFullTurn = 360 * 4096;
constexpr int32_t kRollDirection = 7;

}  // namespace

// Kept in the sub-space's moving list (so the collision processor moves it)
// without owning a track position.
VOR_FallingObject::VOR_FallingObject() : CollideObject(False, 3) { mHasTrackPosition = 1; }

int VOR_FallingObject::getTrackSectionIndex() const { return mArea != nullptr ? mArea->getTrackSectionIndex() : -1; }

void VOR_FallingObject::prepare(const Vector3Fx& from, const Vector3Fx& target, fx32 speed, fx32 minSpin,
                                fx32 maxSpin) {
    // With neither a texture nor a model, the render mode stays whatever it was before.
    if (mInfo != nullptr && mInfo->mTexture != nullptr) {
        mRenderMode = RENDER_SPRITE;
        mTexture = mInfo->mTexture;
        mLength = mInfo->mLength;
        mWidth = mInfo->mWidth;
    } else if (mInfo != nullptr && mInfo->mModel != nullptr) {
        mRenderMode = RENDER_MODEL;
    }
    mIsNear = 1;
    mSpinAngle = 0;
    // The object starts inactive; updatePosition and collide do nothing until mIsActive is set
    // elsewhere.
    mIsDead = mIsActive = mIsArrived = 0;
    // Equal limits draw nothing: the object does not spin.
    mSpinSpeed = minSpin == maxSpin ? 0 : Random::sGetFx32(minSpin, maxSpin);
    mPosition = from;
    mTarget = target;
    mSpeed = speed;
    mDirection = target - from;
    mDirection.normalize();
}

void VOR_FallingObject::updatePosition(fx32 dt) {
    if (mIsActive == 0 || mIsDead != 0) return;
    const fx32 step = SweptHit::mulSaturated(dt, mSpeed);
    const fx32 before = mPosition.distance(mTarget);
    mPosition += mDirection * step;
    fx32 d = mPosition.distance(mTarget);
    // A step longer than what was left would carry the object past its
    // target, out of reach of the arrival test for good: it lands on it.
    if (d >= kArrivalDistance && step >= before) {
        mPosition = mTarget;
        d = 0;
    }
    // The sum is taken in 64 bits so it cannot overflow. One wrap brings, for example, 370° back
    // to 10°, and exactly ±360° is kept.
    int64_t angle = static_cast<int64_t>(mSpinAngle) + SweptHit::mulSaturated(mSpinSpeed, dt);
    while (angle > kFullTurn) angle -= kFullTurn;
    while (angle < -kFullTurn) angle += kFullTurn;
    mSpinAngle = static_cast<fx32>(angle);
    // This method only sets the arrival flag and never clears it.
    if (d < kArrivalDistance && mIsArrived == 0) mIsArrived = 1;
}

CollideResult VOR_FallingObject::collide(CollideObject* other) {
    CollideResult r;
    if (other == nullptr || other->getClass() != ECO_Car) return r;
    if (mIsActive == 0 || mIsDead != 0 || mIsArrived == 0) return r;
    // Without a kind the radius is 0, so only the kart's own sphere can reach the object.
    const fx32 radius = mInfo != nullptr ? mInfo->mRadius : 0;
    if (!Sphere(mPosition, radius).isCollsionWithSphere(static_cast<const Car*>(other)->mSphere)) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void VOR_FallingObject::onCollide(CollideInfo& info) {
    CollideObject* other = info.mCollideObject;
    if (other == nullptr || other->getClass() != ECO_Car) return;
    Car* kart = static_cast<Car*>(other);
    Weapon* crate = nullptr;
    // A kart carrying a crate weapon loses that crate's effect instead of flipping; when the
    // second mode byte is 2 the kart always flips.
    if (!RaceRuleBytes::secondModeIsTwo() && WeaponManager::ms_Singleton != nullptr &&
        WeaponManager::ms_Singleton->isCarHasCrate(kart, crate)) {
        if (crate != nullptr) crate->discardEffect(*kart, nullptr);
        return;
    }
    VORCarBehavior& behavior = kart->mBehavior;
    behavior.beginTurnOver();
    behavior.setRollInAirDir(ECarRollDirection(kRollDirection));
    // The flip is OR-ed into the incoming action, so actions already queued on the kart are kept.
    behavior.mIncomingAction.mAction |= VORCarAction::TURN_OVER;
}

int32_t VOR_FallingObject::spinAngleIndex() const {
    // 90° (368640) gives 16384; the 16-bit mask wraps negative angles, so −90° gives 49152.
    return static_cast<int32_t>(std::lround(mSpinAngle / 4096.0 * 65536.0 / 360.0)) & 0xFFFF;
}
