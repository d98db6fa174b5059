// VOR_PicnicTable: placement, the sphere test, the slow-down and leaving.
#include "RacingEngine/GamePlay/TrackObject/VOR_PicnicTable.h"

#include "General/Math/FxArith.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/BillboardRenderer.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponManager.h"

namespace {

// True only while a game-logic instance exists and its race settings' rule mode is 2; in that mode
// a carried crate does not take the blow, so the table always slows the kart.
Boolean tableRuleOff() {
    return GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mRuleMode == 2;
}

// A crate the kart carries takes the blow instead of the kart.
Boolean carriedCrateTakesIt(Car& kart) {
    WeaponManager* weapons = WeaponManager::ms_Singleton;
    Weapon* weapon = nullptr;
    // No weapon manager, or a kart without a crate, leaves the blow to the kart; otherwise the
    // crate's weapon, when one is handed back, has its effect discarded and the kart keeps its
    // speed.
    if (weapons == nullptr || !weapons->isCarHasCrate(&kart, weapon)) return False;
    if (weapon != nullptr) weapon->discardEffect(kart, nullptr);
    return True;
}

}  // namespace

Boolean VOR_PicnicTable::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    // The sphere is built after the raise, so its centre sits the record's height above the ground
    // point.
    mPosition.y = fxa::add32(mPosition.y, mRes->mHeight);
    mSphere = Sphere(mPosition, mRes->mRadius);
    // Init ends through reset(), so a new table starts in the same filed, standing and enabled
    // state as a reset one.
    reset();
    return True;
}

void VOR_PicnicTable::reset() {
    TrackPlacement::fileInSection(*this);
    mState = Standing;
    mEnabled = True;
}

void VOR_PicnicTable::update(fx32) {
    // The exit takes two updates: the one after a hit moves to Leaving, the next disables the
    // table until reset(); only a standing table refreshes its visibility.
    if (mState == Hit) {
        mState = Leaving;
        return;
    }
    if (mState == Leaving) {
        mEnabled = False;
        return;
    }
    updateVisibility();
}

CollideResult VOR_PicnicTable::collide(CollideObject* other) {
    CollideResult r;
    // Only a standing table collides, so once hit every later kart passes through it.
    if (other == nullptr || !sIsClass(other, ECO_Car) || mState != Standing) return r;
    const Car* kart = static_cast<const Car*>(other);
    // A kart of another section is skipped before the sphere test.
    if (kart->getTrackSectionIndex() != mTrackSectionIndex) return r;
    if (!mSphere.isCollsionWithSphere(kart->mSphere)) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void VOR_PicnicTable::onCollide(CollideInfo& info) {
    if (info.mCollideObject == nullptr || !sIsClass(info.mCollideObject, ECO_Car)) return;
    Car& kart = *static_cast<Car*>(info.mCollideObject);
    // The table counts as hit even when a crate takes the blow, so it leaves either way.
    mState = Hit;
    if (!tableRuleOff() && carriedCrateTakesIt(kart)) return;
    // Reached only when no crate took the blow: the kart's speed becomes its speed times the
    // record's slow-down factor.
    kart.mBehavior.mSpeed = SweptHit::mulSaturated(kart.mBehavior.mSpeed, mRes->mSlowDownPercent);
}

void VOR_PicnicTable::render() {
    // A hit or leaving table is no longer drawn, even before update() disables it.
    if (!mIsVisible || mState != Standing) return;
    BillboardRenderer::mAlpha = 31;
    BillboardRenderer::mTexture = mRes->mTexture;
    const VecFx32 at{mPosition.x, mPosition.y, mPosition.z};
    // The second size is the record's size times FX32_ONE + FX32_ONE / 2, that is 1.5; with
    // FX32_ONE at 4096, 4096 + 2048 = 6144.
    BillboardRenderer::render(mRes->mSize, SweptHit::mulSaturated(mRes->mSize, FX32_ONE + FX32_ONE / 2), at, FX32_ONE,
                              0, 0);
}
