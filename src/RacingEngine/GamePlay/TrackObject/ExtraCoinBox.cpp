// ExtraCoinBox: placement, spin, opening, respawn and drawing.
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinBox.h"

#include <GLES/gl.h>

#include "General/Math/FxArith.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/GamePlay/TrackObject/CollectAnimation.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinMan.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/LiftedPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/GamePlay/TrackObject/SpinAngle.h"
#include "RacingEngine/Race/Scene/Scene.h"

// A single static resource shared by every box made without one; nothing here calls init() on it.
ExtraCoinBoxResource& ExtraCoinBox::emptyResource() {
    static ExtraCoinBoxResource empty;
    return empty;
}

Boolean ExtraCoinBox::init(const SResource* entry, TextureManager*) {
    // The placement sets the position, lifted by the resource's height; on refusal no group is
    // read and no reset runs.
    if (!TrackPlacement::placeLifted(*this, entry, mResource.mHeight, mPosition)) return False;
    mGroupId = srInt32(entry, "groupid");
    // reset() files the box by the section the placement has just set, so it must come after the
    // placement.
    reset();
    return True;
}

void ExtraCoinBox::reset() {
    TrackPlacement::fileInSection(*this);
    mAngle = 0;
    mState = Closed;
    mEffectTime = 0;
}

void ExtraCoinBox::update(fx32 dt) {
    switch (mState) {
        // Only a closed box spins; opening and waiting keep the last angle.
        case Closed: mAngle = SpinAngle::advance(mAngle, dt, mResource.mRotateSpeed); break;
        case Opening: {
            const int32_t frames = static_cast<int32_t>(mResource.mCollectFrames.size());
            // Once step() reports the animation done, the respawn wait starts, counting on from
            // whatever time step() left in mEffectTime.
            if (CollectAnimation::step(mEffectTime, mEffectFrame, dt, mResource.mCollectFrameTime, frames))
                mState = Waiting;
            break;
        }
        case Waiting:
            mEffectTime = fxa::add32(mEffectTime, dt);
            // The timer stays as it is: opening clears it.
            if (mEffectTime >= mResource.mRespawnTime) mState = Closed;
            break;
        // Any other state value neither animates nor changes.
        default: break;
    }
    // Runs in every state, after this update's state change.
    updateVisibility();
}

void ExtraCoinBox::applyModelTransform() const {
    glTranslatex(toGLFixed(mPosition.x), toGLFixed(mPosition.y), toGLFixed(mPosition.z));
    // 0x10000 is 1.0 in GL fixed point, so the turn is about +y.
    glRotatex(toGLFixed(mAngle), 0, 0x10000, 0);
}

void ExtraCoinBox::render() {
    if (!mIsVisible) return;
    if (mState == Opening) {
        BillboardService* service = mScene != nullptr ? mScene->mBillboardService : nullptr;
        // The sprite goes through the scene's billboard service via mBillboardPhase; without a
        // scene or a service, nothing is drawn.
        if (service != nullptr) service->RenderAsBillboard(mBillboardPhase);
        return;
    }
    // Without a model there is nothing to draw.
    if (mState != Closed || mResource.mModel.getNumDisplayLists() == 0) return;
    glPushMatrix();
    // Opaque white, so the model's textures are not tinted by a colour left over from earlier
    // drawing.
    glColor4ub(255, 255, 255, 255);
    applyModelTransform();
    // Null lists are skipped.
    for (int i = 0; i < mResource.mModel.getNumDisplayLists(); ++i)
        if (DisplayList* list = mResource.mModel.getDisplayList(i)) list->execute();
    glPopMatrix();
}

CollideResult ExtraCoinBox::collide(CollideObject* other) {
    // An opening or waiting box cannot be hit and gives the empty result.
    if (mState != Closed) return CollideResult();
    // The box's own section and the resource's radius; the kart's sphere radius is added inside.
    CollideResult r = SweptHit::sectionKartHit(this, other, mTrackSectionIndex, mPosition, mResource.mRadius);
    return r;
}

void ExtraCoinBox::onCollide(CollideInfo& info) {
    // A second kart of the same frame finds the box open already.
    if (mState != Closed) return;
    mState = Opening;
    mEffectFrame = 0;
    mEffectTime = 0;
    // The group's coins show at the moment of opening, before the animation plays.
    ExtraCoinMan::theMan()->showCoins(mGroupId);
    CollideObject* other = info.mCollideObject;
    // Only a car is kept as the opener; any other collider leaves it null, and the sprite then
    // stays at the box.
    mOpener = other != nullptr && other->getClass() == ECO_Car ? static_cast<Car*>(other) : nullptr;
    ObjectCue::playAt(mScene, "imp_chest", mPosition);
}

VecFx32 ExtraCoinBox::ExtraCoinBoxBillBoardPhase::GetPosition() const {
    const Vector3Fx& at = mBox->mOpener != nullptr ? mBox->mOpener->mPosition : mBox->mPosition;
    return VecFx32{at.x, at.y, at.z};
}

BillboardScale ExtraCoinBox::ExtraCoinBoxBillBoardPhase::GetScale() const {
    // Zero size outside the opening state, so a late draw shows nothing.
    if (mBox->mState != Opening) return {0, 0};
    // Square: the same effect radius on both axes.
    return {mBox->mResource.mEffectRadius, mBox->mResource.mEffectRadius};
}

uint32_t ExtraCoinBox::ExtraCoinBoxBillBoardPhase::GetTextureId() const {
    if (mBox->mState != Opening) return 0;
    return ObjectTextures::frameGlName(mBox->mResource.mCollectFrames, mBox->mEffectFrame);
}

// Every frame uses the same coordinates, 0 to 4096 on both axes.
BillboardUV ExtraCoinBox::ExtraCoinBoxBillBoardPhase::GetTextureUV() const { return {0, 0, 4096, 4096}; }
