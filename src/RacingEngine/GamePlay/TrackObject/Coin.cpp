// Coin: placement, collection and payment, the animation and the sprite.
#include "RacingEngine/GamePlay/TrackObject/Coin.h"

#include <cstdio>

#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/GamePlay/TrackObject/CollectAnimation.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/LiftedPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Race/Scene/Scene.h"

// One static resource is built on the first call, and it looks up the coin bank then. Every coin
// made from a null resource shares it, with radius 0, no sprite and no frames.
CoinResource& Coin::emptyResource() {
    static CoinResource empty;
    return empty;
}

// The placement lifts the coin by mResource.mRadius, which is 0 for a coin on the empty resource.
// A refused placement returns before reset, so such a coin is never filed in a sub-space.
Boolean Coin::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeLifted(*this, entry, mResource.mRadius, mPosition)) return False;
    reset();
    return True;
}

// fileInSection takes the coin out of any earlier sub-space first, so each reset files it exactly
// once. Only then is the coin ready to be hit.
void Coin::reset() {
    TrackPlacement::fileInSection(*this);
    mState = Ready;
}

// Only the state changes. A coin in the middle of its animation becomes ready again with
// mEffectTime and mEffectFrame as they stood.
void Coin::resetLapFinished(unsigned) { mState = Ready; }

void Coin::update(fx32 dt) {
    // The animation only advances while collecting. Example: frame time 409 (about 0.1) and dt
    // 205: the time reaches 205, then 410, so the frame moves on every second update. When the
    // last frame passes, the coin takes stateAfterCollect (Collected here).
    if (mState == Collecting) {
        const int32_t frames = static_cast<int32_t>(mResource.mCollectFrames.size());
        if (CollectAnimation::step(mEffectTime, mEffectFrame, dt, mResource.mCollectFrameTime, frames))
            mState = stateAfterCollect();
    }
    // Visibility is refreshed on every update, in every state.
    updateVisibility();
}

void Coin::render() {
    // Collected and Hidden coins are never drawn, and neither is a coin without a scene or a
    // billboard service.
    if (!mIsVisible || (mState != Ready && mState != Collecting)) return;
    BillboardService* service = mScene != nullptr ? mScene->mBillboardService : nullptr;
    if (service != nullptr) service->RenderAsBillboard(*this);
}

CollideResult Coin::collide(CollideObject* other) {
    // Only a ready coin reports hits, so a coin cannot be collected again while its animation
    // plays.
    if (mState != Ready) return CollideResult();
    CollideResult r = SweptHit::sectionKartHit(this, other, mTrackSectionIndex, mPosition, mResource.mRadius);
    return r;
}

// The player's kart pays into the race transaction; without a coin bank
// the coin is traced and not paid.
void Coin::pay(const CollideObject* kart) const {
    // Only a kart of the player type gets this far. Other karts and other objects collect the coin
    // without any payment.
    if (kart == nullptr || kart->getClass() != ECO_Car) return;
    if (static_cast<const Car*>(kart)->mType != Car::TYPE_PLAYER) return;
    std::puts("[COIN] Coin picked up by player.");
    if (mResource.mCoinMan == nullptr) {
        TRACE("[COIN] The player profile has no coin bank; the coin is not paid.\n");
        return;
    }
    // Each collection pays exactly 1.
    KartGameServices::get().raceCollect(mResource.mCoinMan, 1);
}

void Coin::onCollide(CollideInfo& info) {
    // The first hit moves the coin to Collecting, so a second kart hitting it later finds it no
    // longer ready.
    if (mState != Ready) return;
    pay(info.mCollideObject);
    mState = Collecting;
    // Only the frame restarts. Any leftover mEffectTime carries into the first frame.
    mEffectFrame = 0;
    ObjectCue::playAt(mScene, "imp_coin", mPosition);
}

VecFx32 Coin::GetPosition() const { return VecFx32{mPosition.x, mPosition.y, mPosition.z}; }

// Ready coins are drawn at their radius, and collecting coins at 4.0 (4 * 4096) times it; for
// example, radius 4096 (1.0) gives 16384 (4.0). Any other state has size 0.
BillboardScale Coin::GetScale() const {
    if (mState == Ready) return {mResource.mRadius, mResource.mRadius};
    if (mState == Collecting) {
        const fx32 big = SweptHit::mulSaturated(4 * 4096, mResource.mRadius);
        return {big, big};
    }
    return {0, 0};
}

uint32_t Coin::GetTextureId() const {
    if (mState == Ready) return ObjectTextures::glName(mResource.mTexture);
    // frameGlName returns 0 once mEffectFrame has run past the list.
    if (mState == Collecting) return ObjectTextures::frameGlName(mResource.mCollectFrames, mEffectFrame);
    return 0;
}

// The whole texture, from 0 to 1.0 (4096) on both axes.
BillboardUV Coin::GetTextureUV() const { return {0, 0, 4096, 4096}; }
