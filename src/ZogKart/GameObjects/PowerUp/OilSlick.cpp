// OilSlick: the drop, the arming, the swept hit, the spin and the drawing.
#include "ZogKart/GameObjects/PowerUp/OilSlick.h"

#include <GLES/gl.h>

#include <cstring>

#include "General/Debug/Trace.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/ModelQuads.h"
#include "RacingEngine/Display/QuadRenderService.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpBadges.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpKart.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"

namespace {

// Without game logic data the track counts as forward, so the slick's frame is never flipped.
bool reversedTrack() {
    return GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
}

}  // namespace

OilSlick::OilSlick(int id, Car* owner, OilSlickResource& resource)
    : Weapon(id, owner), CollideObject(True, 0), mRes(resource) {
    mType = WEAPON_OIL_SLICK;
    // With a null owner, or one without a track position, the drop position keeps its default, and
    // the slick is neither filed in a sub-space nor given a section frame.
    const CarOnTrack* at = owner != nullptr ? owner->getTrackPosition() : nullptr;
    if (at != nullptr) {
        *mTrackPosition = *at;
        mDropPosition = at->mLane.mGroundPosition;
        if (const TrackSection* section = at->mLane.mSection) {
            // The slick is filed only when the lane has a section, and takeSectionFrame reads that
            // same section, so the frame is taken only inside this branch.
            CollisionProcessor::sGetInstance()->addObject(section, this);
            takeSectionFrame();
        }
    }
    mPosition = mDropPosition;
    // kRadius is 4096, which is 1.0 in 20.12, so the hit sphere centred on the drop point has a
    // radius of 1.0.
    mSphere = Sphere(mDropPosition, kRadius);
    ObjectCue::playAt(gScene, "oilslick_fly", mDropPosition);
    PowerUpBadges::issueForPlayer(owner, BADGE_USED_OIL_SLICK);
}

// Side is forward × up. On a reversed track both forward and side are negated, and since (-f) × u
// = -(f × u), side still equals forward × up while up stays unchanged.
void OilSlick::takeSectionFrame() {
    const TrackSection* section = mTrackPosition->mLane.mSection;
    section->computeCurrentShapeNormal(0, 0, mFrameUp);
    section->computeCurrentShapeDir(0, 0, mFrameForward);
    mFrameForward.normalize();
    mFrameSide = mFrameForward.crossProduct(mFrameUp);
    mFrameSide.normalize();
    if (reversedTrack()) {
        mFrameForward = -mFrameForward;
        mFrameSide = -mFrameSide;
    }
}

// Gives -1 when there is no track position or no section, which matches a slick that was never
// filed.
int OilSlick::getTrackSectionIndex() const {
    const TrackSection* section = mTrackPosition != nullptr ? mTrackPosition->mLane.mSection : nullptr;
    return section != nullptr ? section->mId : -1;
}

// Only arming and hit do work here. An armed slick waits for collide, and a hit slick dies on the
// update after the hit.
void OilSlick::update(fx32 dt, const WeaponUpdateData&) {
    switch (mState) {
        case STATE_ARMING:
            // With kArmingTime at 12288 (3.0 s) and steps of 68 (about 1/60 s), the slick arms on
            // the 181st update, because 180 × 68 = 12240 and 181 × 68 = 12308.
            mArmingTimer = fxa::add32(mArmingTimer, dt);
            if (mArmingTimer >= kArmingTime) mState = STATE_ARMED;
            break;
        case STATE_HIT: killWeapon(); break;
        default: break;
    }
    updateWeaponVisibility();
}

// The slick leaves the collision sub-space only if it was filed there, and it does so before the
// base kill.
void OilSlick::killWeapon() {
    if (mSubSpaceIndex != -1 && CollisionProcessor::sInstance != nullptr)
        CollisionProcessor::sInstance->deleteObject(this);
    Weapon::killWeapon();
}

CollideResult OilSlick::collide(CollideObject* other) {
    CollideResult r;
    // Unarmed slicks, null objects and anything that is not a kart never hit.
    if (mState != STATE_ARMED || other == nullptr || !sIsClass(other, ECO_Car)) return r;
    const Vector3Fx& c = mSphere.mCenter;
    if (!SweptHit::kartSweepHits(*static_cast<const Car*>(other), VecFx32{c.x, c.y, c.z}, mSphere.mRadius)) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    // Leaving the armed state here means that any other kart tested after this one in the same
    // pass misses, so only the first kart is caught.
    mState = STATE_HIT;
    return r;
}

void OilSlick::onCollide(CollideInfo& info) {
    if (info.mCollideObject == nullptr || !sIsClass(info.mCollideObject, ECO_Car)) {
        TRACE("Oil slick: a hit that is not a kart's ignored\n");
        return;
    }
    mAffectedCar = static_cast<Car*>(info.mCollideObject);
    processWeaponRelation();
}

// The state is set to hit before the shield check, so a shield that absorbs the hit still uses up
// the slick.
void OilSlick::applyEffect(Car& kart, void*) {
    weaponHit(&kart, True, True);
    mState = STATE_HIT;
    VORCarBehavior& behavior = kart.mBehavior;
    // A bubble shield takes the whole hit: it is removed, and the kart gets no spin, no slowdown,
    // no cue and no driver animation.
    if (behavior.haveBubbleShield()) {
        behavior.killBubbleShield();
        return;
    }
    behavior.beginSpinOnGround(CRD_YAXISCLOCKWISE, mRes.mSpinCount, PowerUpSettings::toFx32(mRes.mDuration));
    // The float factor is converted at each hit. The default 0.3 becomes 1229 (0.3 × 4096 =
    // 1228.8, rounded), so the kart keeps about three tenths of its speed.
    behavior.mSpeed = SweptHit::mulSaturated(behavior.mSpeed, PowerUpSettings::toFx32(mRes.mRemainSpeed));
    kart.safeSetCurrentAffectedWeaponNull(this);
    ObjectCue::playAt(gScene, "oilslick_hit", kart.mPosition);
    // Driver animations are requested only for local player karts: the hit animation for the
    // caught kart and the throw animation for the slick's user.
    if (PowerUpKart::isLocalPlayer(&kart)) PowerUpKart::askDriver(&kart, PowerUpKart::DRIVER_HIT);
    if (PowerUpKart::isLocalPlayer(mOwner)) PowerUpKart::askDriver(mOwner, PowerUpKart::DRIVER_THROW);
}

void OilSlick::modelMatrix(const MtxFx44& modelView, MtxFx44& out) const {
    const Vector3Fx& f = mFrameForward;
    const Vector3Fx& u = mFrameUp;
    const Vector3Fx& s = mFrameSide;
    MtxFx44 scale, frame, move;
    // A scale of 4096 on every axis is 1.0, so the model is drawn at its own size.
    MTX_Scale44_(&scale, 4096, 4096, 4096);
    frame = MtxFx44{{{f.x, f.y, f.z, 0}, {u.x, u.y, u.z, 0}, {s.x, s.y, s.z, 0}, {0, 0, 0, 4096}}};
    MTX_Translate44(&move, mDropPosition.x, mDropPosition.y, mDropPosition.z);
    // The matrices are concatenated as scale, then frame, then the move to the drop position, then
    // modelView.
    MTX_Concat44(&scale, &frame, &out);
    MTX_Concat44(&out, &move, &out);
    MTX_Concat44(&out, &modelView, &out);
}

// Nothing is drawn while the slick is hidden or when the scene has no quad service; the missing
// service is traced.
void OilSlick::render() {
    if (!mVisible) return;
    QuadRenderService* quads = gScene != nullptr ? gScene->mQuadRenderService : nullptr;
    if (quads == nullptr) {
        TRACE("Oil slick: mQuadRenderService missing, slick not drawn\n");
        return;
    }
    MtxFx44 modelView;
    currentModelView(modelView);
    MtxFx44 m;
    modelMatrix(modelView, m);
    renderModelQuads(mRes.mModel, m, *quads, "Oil slick:");
}
