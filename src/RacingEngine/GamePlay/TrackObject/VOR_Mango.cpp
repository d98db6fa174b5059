// VOR_Mango: placement, bobbing, bursting, the hit test and the sprites.
#include "RacingEngine/GamePlay/TrackObject/VOR_Mango.h"

#include <cmath>

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/BillboardRenderer.h"
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/SpinAngle.h"

namespace {

constexpr int32_t kOpaqueInVORMango = 31;
constexpr int32_t kBackgroundAlpha = 20;
constexpr fx32 kBackgroundDepth = 409;  // 0.1 behind the fruit

}  // namespace

// The number of mangoes alive, raised and lowered by the constructor and destructor.
int32_t VOR_Mango::smInstanceNum = 0;

MangoResources& VOR_Mango::emptyResource() {
    // A single static resource shared by every mango that was made without a resource of its kind.
    static MangoResources empty;
    return empty;
}

Boolean VOR_Mango::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    mBasePosition = mPosition;
    // The base is the placed ground point raised by "height" plus half the background size; the
    // mango is drawn from this point.
    mBasePosition.y = fxa::add32(mBasePosition.y, fxa::add32(srFx32(entry, "height"), mResource.mBackgroundSize / 2));
    mPosition = mBasePosition;
    reset();
    return True;
}

void VOR_Mango::reset() {
    TrackPlacement::fileInSection(*this);
    mGrowth = 0;
    mEffectTime = 0;
    mAngle = 0;
    mBias = 0;
    mState = Whole;
    mRising = True;
    mEnabled = True;
    mPosition = mBasePosition;
    // While the race's second mode byte is 2, the mango stays disabled after each reset.
    if (RaceRuleBytes::secondModeIsTwo()) mEnabled = False;
}

void VOR_Mango::bob(fx32 dt) {
    // mBias climbs by the step until it passes the bias distance, then falls until it drops below
    // 0, so it may overshoot either bound by one step. Example: distance 1.0 and step 0.3 give
    // 0.3, 0.6, 0.9, 1.2, then 0.9 on the way down.
    const fx32 step = SweptHit::mulSaturated(dt, mResource.mBiasSpeed);
    if (mRising) {
        mBias = fxa::add32(mBias, step);
        if (mBias > mResource.mBiasDistance) mRising = False;
    } else {
        mBias = fxa::sub32(mBias, step);
        if (mBias < 0) mRising = True;
    }
}

void VOR_Mango::update(fx32 dt) {
    if (mState == Whole) {
        mAngle = SpinAngle::advance(mAngle, dt, mResource.mRotateSpeed);
        bob(dt);
    } else if (mState == Burst) {
        // The burst grows by the enlarge speed once per frame, not scaled by dt. Only the effect
        // time follows dt and ends the mango.
        mGrowth = fxa::add32(mGrowth, mResource.mEnlargeSpeed);
        mEffectTime = fxa::add32(mEffectTime, dt);
        if (mEffectTime > mResource.mDisappearTime) mEnabled = False;
    }
    updateVisibility();
}

int32_t VOR_Mango::backgroundAngleIndex() const {
    // mAngle / 4096.0 is read as degrees and mapped to 65536 steps per turn, then masked to 16
    // bits. Example: 90.0 gives 16384.
    return static_cast<int32_t>(std::lround(mAngle / 4096.0 * 65536.0 / 360.0)) & 0xFFFF;
}

void VOR_Mango::render() {
    if (!mIsVisible) return;
    if (mState == Burst) {
        BillboardRenderer::mAlpha = kOpaqueInVORMango;
        BillboardRenderer::mTexture = mResource.mDisappearTexture;
        BillboardRenderer::batchRender(fxa::add32(mResource.mMangoSize, mGrowth),
                                       VecFx32{mPosition.x, mPosition.y, mPosition.z}, False, 0);
        return;
    }
    if (mState != Whole) return;
    // The background and the fruit share the bobbed height. The background sits kBackgroundDepth
    // back in z, is drawn fainter and turned by the spin, while the fruit is drawn unturned.
    const fx32 y = fxa::add32(mPosition.y, mBias);
    BillboardRenderer::batchRenderBegin();
    BillboardRenderer::mAlpha = kBackgroundAlpha;
    BillboardRenderer::mTexture = mResource.mBackgroundTexture;
    BillboardRenderer::batchRender(mResource.mBackgroundSize,
                                   VecFx32{mPosition.x, y, fxa::sub32(mPosition.z, kBackgroundDepth)}, False,
                                   backgroundAngleIndex());
    BillboardRenderer::mAlpha = kOpaqueInVORMango;
    BillboardRenderer::mTexture = mResource.mMangoTexture;
    BillboardRenderer::batchRender(mResource.mMangoSize, VecFx32{mPosition.x, y, mPosition.z}, False, 0);
    BillboardRenderer::batchRenderEnd();
}

CollideResult VOR_Mango::collide(CollideObject* other) {
    if (mState != Whole) return CollideResult();
    CollideResult r = SweptHit::sectionKartHit(this, other, mTrackSectionIndex, mPosition, mResource.mRadius);
    // The hit test still runs, but in second mode 2 it reports no hit.
    if (r.mHit) r.mHit = Boolean(!RaceRuleBytes::secondModeIsTwo());
    return r;
}

void VOR_Mango::onCollide(CollideInfo&) {
    // This ignores a mango that has already burst and the second mode 2. The burst time restarts
    // from 0 here, unlike in onMessageMangoBroken.
    if (RaceRuleBytes::secondModeIsTwo() || mState != Whole) return;
    mEffectTime = 0;
    mState = Burst;
}
