// LetterBubble: placement, bobbing, bursting, the hit test and the sprite.
#include "RacingEngine/GamePlay/TrackObject/LetterBubble.h"

#include <cmath>

#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "General/Math/FxVec.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/GamePlay/TrackObject/CollectAnimation.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/LiftedPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

constexpr fx32 kOne = 4096;

// A float as fx32, rounded half away from zero.
fx32 toFx(double v) { return static_cast<fx32>(std::lround(v * kOne)); }

}  // namespace

LetterBubbleResource& LetterBubble::emptyResource() {
    static LetterBubbleResource empty;
    return empty;
}

Boolean LetterBubble::init(const SResource* entry, TextureManager*) {
    // The bubble is lifted by half its size above the road; the result goes to mBasePosition, the
    // fixed point for collision and reset.
    if (!TrackPlacement::placeLifted(*this, entry, mResource.mSize / 2, mBasePosition)) return False;
    mGroupId = srInt32(entry, "groupid");
    mPosition = mBasePosition;
    reset();
    return True;
}

void LetterBubble::reset() {
    TrackPlacement::fileInSection(*this);
    mState = Whole;
    mEffectTime = 0;
    mHoverOffset = 0;
    mRising = True;
    mPosition = mBasePosition;
    mEffectFrame = 0;
}

void LetterBubble::bob(fx32 dt) {
    // The saturating multiply keeps a long frame from overflowing the step.
    const fx32 step = SweptHit::mulSaturated(dt, mResource.mMoveSpeed);
    if (mRising) {
        mHoverOffset = fxa::add32(mHoverOffset, step);
        // The offset may pass mMoveHeight by up to one step before turning back, and likewise drop
        // below zero before rising again.
        if (mHoverOffset > mResource.mMoveHeight) mRising = False;
    } else {
        mHoverOffset = fxa::sub32(mHoverOffset, step);
        if (mHoverOffset < 0) mRising = True;
    }
}

void LetterBubble::animateBurst(fx32 dt) {
    const int32_t frames = static_cast<int32_t>(mResource.mCollectFrames.size());
    if (CollectAnimation::step(mEffectTime, mEffectFrame, dt, mResource.mCollectFrameTime, frames)) mState = Gone;
}

void LetterBubble::update(fx32 dt) {
    bob(dt);
    switch (mState) {
        case Whole: break;
        case Bursting: animateBurst(dt); break;
        case Gone:
            // A gone bubble counts mEffectTime up each frame and comes back whole once it exceeds
            // mRebornTime.
            if (mEffectTime > mResource.mRebornTime) reset();
            else mEffectTime = fxa::add32(mEffectTime, dt);
            break;
        default:
            TRACE("Letter bubble: invalid state %d, made whole again\n", int(mState));
            reset();
            // Returning here skips updateVisibility, because reset has already put the bubble back
            // at its base.
            return;
    }
    updateVisibility();
}

CollideResult LetterBubble::collide(CollideObject* other) {
    if (!mEnabled || mState != Whole) return CollideResult();
    // The hit uses mPosition, which never holds the hover offset, so bobbing does not move the
    // collision sphere.
    CollideResult r = SweptHit::sectionKartHit(this, other, mTrackSectionIndex, mPosition, mResource.mRadius);
    return r;
}

void LetterBubble::burst() {
    mState = Bursting;
    mEffectTime = 0;
    mEffectFrame = 0;
}

void LetterBubble::onCollide(CollideInfo&) {
    // Only a whole bubble bursts, so a second kart reaching it in the same pass does not restart
    // the burst or replay the sound.
    if (mState != Whole) return;
    burst();
    ObjectCue::playAt(mScene, "imp_bubble", mPosition);
}

// Unlike onCollide, this checks no state, so a bursting or gone bubble starts its burst again.
void LetterBubble::onMessageLetterBubbleBroken(Car*) { burst(); }

void LetterBubble::updateVisibility() {
    const Camera* camera = CameraManager::mCurrentCamera;
    if (gScene == nullptr || camera == nullptr) {
        mIsVisible = False;
        return;
    }
    mIsVisible =
        camera->testSphereInFrustum(mPosition, SweptHit::mulSaturated(3 * kOne, mResource.mSize), FarPlane_Medium);
}

void LetterBubble::render() {
    if (!mIsVisible || !mEnabled || mState == Gone) return;
    BillboardService* service = mScene != nullptr ? mScene->mBillboardService : nullptr;
    if (service != nullptr) service->RenderAsBillboard(*this);
}

VecFx32 LetterBubble::GetPosition() const {
    // The hover offset is added only to the drawn position.
    return VecFx32{mPosition.x, fxa::add32(mPosition.y, mHoverOffset), mPosition.z};
}

BillboardScale LetterBubble::GetScale() const {
    if (mState == Whole) return {mResource.mSize, mResource.mSize};
    // A bursting bubble draws at twice its size; a gone one draws at zero.
    if (mState == Bursting) return {fxa::shl32(mResource.mSize, 1), fxa::shl32(mResource.mSize, 1)};
    return {0, 0};
}

const NTTexture* LetterBubble::currentTexture() const {
    if (mState == Whole) {
        if (mText.size() >= 2) return mResource.mDoubleLetterTexture;
        // Text of two or more characters uses the double-letter sheet. Otherwise a first byte
        // above 96 takes the lowercase sheet and anything else, including the terminator of empty
        // text, takes the uppercase one.
        return static_cast<unsigned char>(mText.c_str()[0]) > 96 ? mResource.mLetterTexture
                                                                 : mResource.mUpperLetterTexture;
    }
    if (mState == Bursting && mEffectFrame >= 0 && mEffectFrame < static_cast<int32_t>(mResource.mCollectFrames.size()))
        return mResource.mCollectFrames[static_cast<size_t>(mEffectFrame)];
    return nullptr;
}

uint32_t LetterBubble::GetTextureId() const {
    const NTTexture* texture = currentTexture();
    return texture != nullptr ? texture->glName() : 0;
}

BillboardUV LetterBubble::GetTextureUV() const {
    // The burst frames each fill their whole texture.
    if (mState == Bursting) return {0, 0, kOne, kOne};
    if (mState != Whole) return {0, 0, 0, 0};
    if (mText.size() < 2) {
        int n = static_cast<unsigned char>(mText.c_str()[0]);
        // Uppercase letters fold onto lowercase by adding 32, so both cases share one grid
        // position.
        if (n < 'a') n += 32;
        n -= 'a';
        const fx32 left = toFx((n % 8) * 0.125);
        const fx32 top = toFx((n / 8) * 0.25);
        // The letters sit in a grid of 8 columns and 4 rows, with each cell 512 wide and 1024
        // high. For 'k', n = 10 gives column 2 and row 1, so the rectangle is {1024, 1024, 1536,
        // 2048}.
        return {left, top, left + 512, top + 1024};
    }
    const int i = LetterBubbleResource::getDoubleLetterIndexInTex(mText);
    if (i < 0) return {-512, 0, 0, 2048};
    const fx32 left = toFx((i % 8) * 0.125);
    const fx32 top = toFx((i / 8) * 0.5);
    // Letter groups sit in 8 columns and 2 rows, with cells 2048 high. For "ur", index 8 gives
    // column 0 and row 1, so the rectangle is {0, 2048, 512, 4096}.
    return {left, top, left + 512, top + 2048};
}
