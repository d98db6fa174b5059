// VOR_Crate: placement, the break and rebirth cycle, the power-up hand-out
// and the sprite.
#include "RacingEngine/GamePlay/TrackObject/VOR_Crate.h"

#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Physics/Shapes/Circle.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "RacingEngine/Weapon/WeaponManager.h"

namespace {

// The circle a kart's capsule must touch: radius 0.8.
constexpr fx32 kHitRadius = 3277;

Race* currentRace() { return gScene != nullptr ? gScene->getRace() : nullptr; }

// The race settings' mode bytes: the first is 0 in every race, the second
// never 2.
uint8_t raceMode() {
    return GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mRaceMode : 255;
}

}  // namespace

// The height placeOnSection left in mPosition is kept here, because the next line overwrites the
// whole position and the case without useheight needs that height back.
Boolean VOR_Crate::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    const fx32 groundY = mPosition.y;
    mPosition = Vector3Fx(srFx32(entry, "worldside"), fxa::add32(srFx32(entry, "worldforward"), mRes->mCenterHeight),
                          srFx32(entry, "worldheight"));
    // The centre height is added exactly once either way: with useheight it is already in the y
    // built from worldforward, otherwise the kept height plus the centre height replaces that y.
    if (!entry->getBool(MemberName("useheight"))) mPosition.y = fxa::add32(groundY, mRes->mCenterHeight);
    reset();
    return True;
}

Boolean VOR_Crate::init(const InitData& data, TextureManager*) {
    // Without track info the count is 0, so every index is refused and gTrackInfo is never
    // dereferenced below.
    const int sections = gTrackInfo != nullptr ? gTrackInfo->getNumSections() : 0;
    if (data.mTrackSectionIndex < 0 || data.mTrackSectionIndex >= sections) {
        TRACE("Track object placement refused: section %d is outside the track's %d sections", data.mTrackSectionIndex,
              sections);
        return False;
    }
    mTrackSectionIndex = data.mTrackSectionIndex;
    mPosition = Vector3Fx(data.mWorldX, data.mWorldY, data.mWorldZ);
    // Only a zero flag looks up the ground, and only its height is taken; x and z keep the
    // record's world values whatever the flag.
    if (data.mUseWorldHeight == 0) {
        Vector3Fx ground;
        gTrackInfo->getTrackSection(mTrackSectionIndex)
            ->computeGroundPosition(data.mSideDistance, data.mForwardDistance, ground);
        mPosition.y = ground.y;
    }
    // With a ground height of 2.0 (8192) and a centre height of 0.5 (2048), y becomes 10240, or
    // 2.5.
    mPosition.y = fxa::add32(mPosition.y, mRes->mCenterHeight);
    reset();
    return True;
}

void VOR_Crate::reset() {
    TrackPlacement::fileInSection(*this);
    mState = Standing;
    mTimer = 0;
    mFrameIndex = 0;
    // mEnabled is false exactly when the second mode byte is 2, and it is worked out again on each
    // reset.
    mEnabled = !RaceRuleBytes::secondModeIsTwo();
}

// Frame and timer go back to 0 even if the crate was already breaking, so a repeated call restarts
// the effect from its first frame.
void VOR_Crate::startBreaking() {
    mState = Breaking;
    mFrameIndex = 0;
    mTimer = 0;
}

// An empty frame list ends the effect at once.
void VOR_Crate::stepBreaking(fx32 dt) {
    const int32_t frames = static_cast<int32_t>(mRes->mCollectFrames.size());
    if (mFrameIndex >= frames) {
        mState = Broken;
        mTimer = 0;
        return;
    }
    mTimer = fxa::add32(mTimer, dt);
    // On reaching the frame time the timer is set to 0 rather than reduced, so leftover time is
    // dropped: with a frame time of 0.1 and dt 0.06 the timer goes 0.06, 0.12, and each frame
    // lasts two updates.
    if (mTimer < mRes->mCollectFrameTime) return;
    mFrameIndex += 1;
    // The timer is set to 0 on the line below as well, so the rebirth wait in Broken counts from
    // zero.
    if (mFrameIndex >= frames) mState = Broken;
    mTimer = 0;
}

void VOR_Crate::update(fx32 dt) {
    switch (mState) {
        case Breaking: stepBreaking(dt); break;
        case Broken:
            // The timer is compared before dt is added, and the test is strictly greater: with
            // mRebornTime 1.0 and dt 0.4 it reads 0, 0.4, 0.8 and 1.2, and the crate stands on the
            // update after that.
            if (mTimer > mRes->mRebornTime) {
                mState = Standing;
                mTimer = 0;
            } else {
                mTimer = fxa::add32(mTimer, dt);
            }
            break;
        case Standing:
            // The flag is cleared only in this state. A request made while the crate breaks or is
            // broken waits until it stands, and a request without a kart is dropped.
            if (mBreakRequest && mRequestingCar != nullptr) startBreaking();
            mBreakRequest = False;
            break;
        default:
            // An unknown state goes back to standing on frame 0, so render and the billboard
            // getters never see it.
            TRACE("Crate %d: invalid state %d, standing again\n", int(mObjectId), int(mState));
            mState = Standing;
            mTimer = 0;
            mFrameIndex = 0;
            break;
    }
    updateVisibility();
}

CollideResult VOR_Crate::collide(CollideObject* other) {
    CollideResult r;
    // Breaking and broken crates give no result, so karts pass through them until the crate stands
    // again.
    if (other == nullptr || !sIsClass(other, ECO_Car) || mState != Standing) return r;
    const CarOnTrack* track = other->getTrackPosition();
    if (track == nullptr) return r;
    const Circle circle(Vector2Fx(mPosition.x, mPosition.z), kHitRadius);
    if (!track->mCapsule.capsuleCircleCollision(circle, track->mLane.mSection)) return r;
    r.mReceiver = this;
    r.mOther = other;
    // With the second mode byte 2 the pair is still named, but mHit stays False.
    r.mHit = !RaceRuleBytes::secondModeIsTwo();
    return r;
}

void VOR_Crate::handOutPowerUp(Car& kart) {
    WeaponManager* weapons = WeaponManager::ms_Singleton;
    if (weapons == nullptr) {
        TRACE("Crate %d: no weapon manager; kart %d gets nothing\n", int(mObjectId), int(kart.mCarIndex));
        return;
    }
    EWeaponType type = mWeaponType;
    // A crate with a fixed type hands out that type; otherwise a type is drawn for this kart.
    if (type == WEAPON_NONE) type = weapons->generateWeapon(&kart);
    // In a nonzero race mode the draw above still happens, but the kart gets no id and no weapon.
    if (raceMode() != 0) return;
    kart.mWeaponId = weapons->generateWeaponID();
    // Both kinds of kart get the new id first. A computer kart is armed here, while the player's
    // kart only has the roulette shown with the type and is not armed in this method.
    if (kart.mType != Car::TYPE_PLAYER) {
        weapons->assignWeapon(&kart, type);
        return;
    }
    const Race* race = currentRace();
    if (race != nullptr && race->mHudManager != nullptr) race->mHudManager->showPowerUp(type);
    else TRACE("Crate %d: no heads-up display for the power-up roulette\n", int(mObjectId));
}

void VOR_Crate::onCollide(CollideInfo& info) {
    if (info.mCollideObject == nullptr || !sIsClass(info.mCollideObject, ECO_Car)) return;
    Car& kart = *static_cast<Car*>(info.mCollideObject);
    // The race-over state is read before the cue plays, and it only decides between a power-up and
    // the empty acquisition below.
    const Boolean over = ObjectCue::raceIsOver(gScene);
    ObjectCue::playAt(gScene, "ui_getboost", mPosition);
    if (RaceRuleBytes::secondModeIsTwo()) return;
    // The last kart is recorded even for a crate that is already breaking, so the breaking frames
    // follow whichever kart touched it last.
    mLastHitCar = &kart;
    if (mState != Standing) return;
    // Listeners are told before the break starts and before the item lock is checked, so a locked
    // kart still breaks the crate and still notifies them.
    for (const std::unique_ptr<BreakListener>& listener : mBreakListeners) listener->onCrateBroken(*this);
    startBreaking();
    if (kart.mItemLock == 1) {
        TRACE("VOR_Crate::onCollide()-Car is Locked! CarID:%d\n", int(kart.mCarIndex));
        return;
    }
    // A kart that already holds a weapon, or any hit after the race is over, gets nothing. The
    // player's kart is sent an acquisition with WEAPON_NONE, and a computer kart receives no call.
    if (!kart.mHasWeapon && !over) {
        handOutPowerUp(kart);
    } else if (kart.mType == Car::TYPE_PLAYER) {
        const Race* race = currentRace();
        PowerupAcquiredEventArgs args;
        args.mWeaponType = WEAPON_NONE;
        if (race != nullptr && race->mHudManager != nullptr) race->mHudManager->OnPowerupAcquired(args);
    }
    TRACE("Send:CrateId:%d,weaponID:%d,isGetWeapon:%d\n", int(mObjectId), 255, 0);
}

void VOR_Crate::render() {
    if (!mIsVisible || mState == Broken) return;
    BillboardService* service = gScene != nullptr ? gScene->mBillboardService : nullptr;
    if (service != nullptr) service->RenderAsBillboard(*this);
}

VecFx32 VOR_Crate::GetPosition() const {
    if (mState == Broken) return VecFx32{0, 0, 0};
    // During frame 0 of the effect, or with no kart recorded, the crate's own position is used.
    if (mState != Breaking || mFrameIndex == 0 || mLastHitCar == nullptr)
        return VecFx32{mPosition.x, mPosition.y, mPosition.z};
    // In front of the kart: its position, raised to the crate's centre
    // less 1.0, plus twice its direction.
    const Vector3Fx& at = mLastHitCar->mPosition;
    const Vector3Fx& dir = mLastHitCar->mBehavior.mCarDir;
    const fx32 lift = fxa::sub32(mRes->mCenterHeight, FX32_ONE);
    // For a kart at (10, 0, 5) with direction (0, 0, 1) and a centre height of 1.5, the lift is
    // 0.5 and the effect is placed at (10, 0.5, 7).
    return VecFx32{fxa::add32(at.x, SweptHit::mulSaturated(2 * FX32_ONE, dir.x)),
                   fxa::add32(fxa::add32(at.y, lift), SweptHit::mulSaturated(2 * FX32_ONE, dir.y)),
                   fxa::add32(at.z, SweptHit::mulSaturated(2 * FX32_ONE, dir.z))};
}

// The width is the radius and the height is twice it: for a radius of 0.5, that gives 0.5 by 1.0.
BillboardScale VOR_Crate::GetScale() const { return {mRes->mRadius, fxa::shl32(mRes->mRadius, 1)}; }

const NTTexture* VOR_Crate::currentTexture() const {
    if (mState == Standing) return mRes->mTexture;
    // A breaking crate whose frame index is outside the list, such as one with an empty list
    // before its next update, gets no texture, and its texture id is 0.
    if (mState == Breaking && mFrameIndex >= 0 && mFrameIndex < static_cast<int32_t>(mRes->mCollectFrames.size()))
        return mRes->mCollectFrames[static_cast<size_t>(mFrameIndex)];
    return nullptr;
}

uint32_t VOR_Crate::GetTextureId() const {
    const NTTexture* texture = currentTexture();
    return texture != nullptr ? texture->glName() : 0;
}

BillboardUV VOR_Crate::GetTextureUV() const { return {0, 0, FX32_ONE, FX32_ONE}; }

void VOR_Crate::setIsTimeToBroken(Car* kart) {
    TRACE("Recv:VOR_Crate::setIsTimeToBroken()--CrateId:%d\n", int(mObjectId));
    mRequestingCar = kart;
    mBreakRequest = True;
}

void VOR_Crate::onMessageCrateBroken(Car* kart) {
    if (kart != nullptr) startBreaking();
}

// The frame index is left as it is; currentTexture ignores it while the crate stands.
void VOR_Crate::respawnOnMsg() {
    mState = Standing;
    mTimer = 0;
}
