// JellyFish: placement and reset, the path and steering, the catch, the
// hold, keeping and escaping, the swim sound and drawing.
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"

#include <GLES/gl.h>

#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "General/Math/FxTrig.h"
#include "General/Math/FxTypes.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Physics/Shapes/Circle.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/JellyFishGame.h"
#include "ZogKart/GameObjects/GamePlay/Track/JellyFishPathInfo.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"

namespace {

// The action numbers index each figure's own animation, so kSnapAction can share its value with
// kSwimAction without a clash.
constexpr int kSwimAction = 1, kHeldAction = 2, kEscapeSwimAction = 3, kSnapAction = 1;
constexpr fx32 kHalfTurn = 737280;  // 180.0
constexpr fx32 kAlongLimit = 3999;  // about 0.976: beyond it the heading is a half turn
constexpr fx32 kDrawLift = 819;     // 0.2 above the hold height
constexpr fx32 kDrawScale = 6144;   // 1.5

// A reversed race is known only through the game logic data. Without that data the race counts as
// forward, and reset and steering keep the lane direction.
bool raceReversed() {
    return GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
}

bool raceOver() { return ObjectCue::raceIsOver(gScene) != False; }

bool isPlayer(const Car* kart) { return kart != nullptr && kart->mType == Car::TYPE_PLAYER; }

GadgetHud* gadgetHud() {
    GadgetRace* race = GadgetRace::current();
    return race != nullptr ? race->getGadgetHud() : nullptr;
}

// Returns a normalized copy and leaves the argument untouched. Lane and frame vectors pass through
// it before every cross or dot product that needs unit length.
Vector3Fx unitInJellyFish(Vector3Fx v) {
    v.normalize();
    return v;
}

// An fx32 angle index (65536 a turn) as fx32 degrees, to the nearest step.
fx32 indexToDegrees(uint16_t index) {
    // Multiplies in 64 bits before shifting, so no precision is lost, and adds half of 65536 to
    // round. Example: index 16384 (a quarter turn) gives 16384 x 360 x 4096 / 65536 = 368640,
    // which is 90.0.
    return static_cast<fx32>((static_cast<int64_t>(index) * 360 * FX32_ONE + 32768) >> 16);
}

// Fixed-point rounding can push a dot product of unit vectors slightly past ±1, and the acos
// lookup needs its input inside that range.
fx32 clampUnit(fx32 c) { return c < -FX32_ONE ? -FX32_ONE : c > FX32_ONE ? FX32_ONE : c; }

// The kart's ground normal (its track position's), up without one.
Vector3Fx kartNormal(const Car& kart) {
    const CarOnTrack* t = kart.getTrackPosition();
    return t != nullptr ? unitInJellyFish(t->mLane.mGroundNormal) : Vector3Fx(0, FX32_ONE, 0);
}

Vector3Fx kartForward(const Car& kart) {
    return Vector3Fx(kart.mBodyFrame.m[2][0], kart.mBodyFrame.m[2][1], kart.mBodyFrame.m[2][2]);
}

}  // namespace

// The slots are static and shared by every jellyfish, so at most three swim sounds play at once
// across the race.
uint32_t JellyFish::mJellyFishMoveSFX[kMoveSoundSlots] = {0, 0, 0};

// Nothing is read without the resource root or the "jellyfish" node. The members then stay 0, so
// jellyfish move nowhere, never turn and catch with a zero radius.
void JellyFishResources::init(TextureManager*) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "jellyfish");
    if (config == nullptr) {
        TRACE("JellyFish: no \"jellyfish\" configuration\n");
        return;
    }
    mSpeed = srFx32(config, "speed");
    mTurnSpeedNormal = srFx32(config, "turnspeednormal");
    mFrontLength = srFx32(config, "frontlength");
    mBackLength = srFx32(config, "backlength");
    mRadius = srFx32(config, "radius");
    mToCatchedCarDistance = srFx32(config, "tocatchedcardistance");
    mMaxBeCatchedTime = srFx32(config, "maxbecatchedtime");
    mBeCatchingSpeed = srFx32(config, "becatchingspeed");
    mRunAwaySpeed = srFx32(config, "runawayspeed");
    mRunAwayTime = srFx32(config, "runawaytime");
    mToBornTime = srFx32(config, "toborntime");
    mAnswerRenderHeight = srFx32(config, "answerrenderheight");
}

JellyFishResources& JellyFish::emptyResource() {
    static JellyFishResources empty;
    return empty;
}

JellyFish::JellyFish(JellyFishResources* resource)
    : TrackObject(True, 1), mRes(resource != nullptr ? *resource : emptyResource()) {}

JellyFish::~JellyFish() { release(); }

// The placement is read first, so a refused section stops init before either figure loads or the
// jellyfish registers with the game.
Boolean JellyFish::init(const SResource* entry, TextureManager* textures) {
    if (!TrackPlacement::readSection(*this, entry)) return False;
    mPathId = srInt32(entry, "pathid");
    mId = srInt32(entry, "id");
    mSideDistance = srFx32(entry, "sidedistance");
    mForwardDistance = srFx32(entry, "fowarddistance");
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "jellyfish");
    // Each figure is optional. A missing node leaves that animation unloaded, and Escaping then
    // ends at once through the isLoaded check in update.
    if (const SResource* swim = srChild(config, "animation")) {
        mSwimAnimation.init(textures, swim, True);
        mSwimAnimation.changeAction(kSwimAction, Animation::kModeLoop, 1);
    }
    if (const SResource* snap = srChild(config, "snapanimation")) {
        mSnapAnimation.init(textures, snap, True);
        mSnapAnimation.changeAction(kSnapAction, Animation::kModeNormal, 1);
    }
    GadgetRace* race = GadgetRace::current();
    // Only a race whose gadget manager is a JellyFishGame supplies a manager. Otherwise a catch
    // draws no answer and answer() reports nothing.
    mManager = race != nullptr ? dynamic_cast<JellyFishGame*>(race->getGadgetManager()) : nullptr;
    if (mManager != nullptr) mManager->registerJellyFish(this);
    return True;
}

void JellyFish::release() {
    delete mPath;
    mPath = nullptr;
}

// The order matters: the track position is placed first because setJellyFishPath reads its section
// and rotateJellyFishBody reads its ground normal. Without a position or section, the old
// direction and position stay.
void JellyFish::reset() {
    CarOnTrack* position = getTrackPosition();
    const TrackSection* section = gTrackInfo != nullptr ? gTrackInfo->getTrackSection(mTrackSectionIndex) : nullptr;
    if (position != nullptr && section != nullptr) {
        position->setPosition(section, mForwardDistance, mSideDistance, True, False);
        position->setCapsuleParameters(mRes.mFrontLength, mRes.mBackLength, mRes.mRadius, False);
        mBodyDirection = unitInJellyFish(position->mLane.mLaneDirection);
        if (raceReversed()) mBodyDirection = -mBodyDirection;
        mPosition = position->mLane.mGroundPosition;
    }
    mBodyTurn = Angle();
    TrackPlacement::fileInSection(*this);
    // Drops the previous run's path before a path is chosen again.
    release();
    setJellyFishPath(mPathId, gTrackInfo);
    rotateJellyFishBody();
    // Every reset leaves the jellyfish frozen and waiting, so it swims again only after a release
    // trigger unfreezes it.
    mFrozen = true;
    mTimer = 0;
    mCatchingCar = nullptr;
    mState = Waiting;
    // The slots are shared, so this forgets the swim sounds of every jellyfish, not only this one.
    for (uint32_t& slot : mJellyFishMoveSFX) slot = 0;
}

void JellyFish::setJellyFishPath(int pathId, const TrackInfo* track) {
    delete mPath;
    mPath = nullptr;
    // The first path with a matching id wins.
    const JellyFishPath* found = nullptr;
    if (track != nullptr)
        for (const JellyFishPath& p : track->getJellyFishPaths())
            if (p.mPathId == pathId) {
                found = &p;
                break;
            }
    // A path the walker could not walk (no groups, an empty group, a group
    // of another path) counts as none.
    if (found == nullptr || !JellyFishPathInfo::isUsable(*found)) {
        std::printf("Error: jelly fish has no path.\n");
        return;
    }
    // A jellyfish with no usable path keeps mPath null, and tuneLaneByPathPoint then returns
    // without steering.
    mPath = new JellyFishPathInfo(pathId, static_cast<int>(found->mGroups.size()), found->mGroups.data());
    // The first target point is chosen from the section the jellyfish stands in, so the track
    // position must already be set.
    const CarOnTrack* position = getTrackPosition();
    if (position != nullptr && position->mLane.mSection != nullptr)
        mPath->initTargetPointBySection(position->mLane.mSection->mId);
}

void JellyFish::rotateJellyFishBody() {
    const CarOnTrack* position = getTrackPosition();
    const Vector3Fx normal =
        position != nullptr ? unitInJellyFish(position->mLane.mGroundNormal) : Vector3Fx(0, FX32_ONE, 0);
    // Flattens the direction onto the ground plane: side is normal x direction, and side x normal
    // is the part of the direction perpendicular to the normal. The result is then turned about
    // the normal by mBodyTurn.
    Vector3Fx side = unitInJellyFish(normal.crossProduct(mBodyDirection));
    mBodyDirection = unitInJellyFish(side.crossProduct(normal));
    Matrix33Fx turn;
    turn.defRotate(normal, mBodyTurn);
    mBodyDirection = unitInJellyFish(mBodyDirection * turn);
    side = unitInJellyFish(normal.crossProduct(mBodyDirection));
    // The rows are side, up and forward; kartForward reads row 2 of a kart's frame in the same
    // way.
    const Vector3Fx rows[3] = {side, normal, mBodyDirection};
    for (int r = 0; r < 3; ++r) {
        mBodyFrame.m[r][0] = rows[r].x;
        mBodyFrame.m[r][1] = rows[r].y;
        mBodyFrame.m[r][2] = rows[r].z;
    }
}

void JellyFish::tuneLaneByPathPoint(fx32 dt) {
    CarOnTrack* position = getTrackPosition();
    if (mPath == nullptr || position == nullptr || position->mLane.mSection == nullptr) return;
    const LaneOnTrack& lane = position->mLane;
    const TrackSection* prev = lane.mSection->getPrev();
    // Uses the predecessor's next section when both links exist, and otherwise the lane's own
    // section. Its id, with the forward distance, moves the walker's target point.
    const TrackSection* here = prev != nullptr && prev->getNext() != nullptr ? prev->getNext() : lane.mSection;
    mPath->locateNextTargetPointByForwardDisInSection(here->mId, lane.mForwardDistance, raceReversed());
    const JellyFishPathPoint& target = mPath->getTargetPathPoint();
    const Vector3Fx along = unitInJellyFish(lane.mLaneDirection);
    const Vector3Fx side = along.crossProduct(lane.mGroundNormal);
    // dS is how far the target lies to the side of the jellyfish, measured in lane side distance.
    const fx32 dS = fxa::sub32(target.mTarget[0], lane.mSideDistance);
    Vector3Fx desired;
    // The body faces along the lane when its dot product with the lane direction is positive.
    // Otherwise the heading is measured from the reverse direction.
    if (mBodyDirection.dotProduct(along) > 0) {
        const fx32 dF = fxa::sub32(target.mTarget[1], lane.mForwardDistance);
        // A target that is not ahead (dF <= 0) gives a straight heading rather than a turn back.
        // The heading is the angle between the lane and the desired direction, negative when dS is
        // negative. Example: dF = 3.0 and dS = 3.0 give 45.0.
        desired = dF > 0 ? along * dF + side * dS : along;
        desired.normalize();
        const fx32 heading = indexToDegrees(FX_AcosIdx(clampUnit(along.dotProduct(desired))));
        mLaneHeading = Angle(dS < 0 ? fxa::neg32(heading) : heading);
    } else {
        const Vector3Fx back = -along;
        const fx32 dF = fxa::sub32(lane.mForwardDistance, target.mTarget[1]);
        // This branch mirrors the forward case about 180.0: dS >= 0 gives 180 - a, and dS < 0
        // gives 180 + a.
        desired = dF > 0 ? back * dF + side * dS : back;
        desired.normalize();
        const fx32 c = back.dotProduct(desired);
        // A desired direction within the limit of parallel, either way, gives exactly a half turn
        // instead of an acos angle.
        if (c < -kAlongLimit || c > kAlongLimit) {
            mLaneHeading = Angle(kHalfTurn);
        } else {
            const fx32 a = indexToDegrees(FX_AcosIdx(c));
            mLaneHeading = Angle(dS >= 0 ? fxa::sub32(kHalfTurn, a) : fxa::add32(kHalfTurn, a));
        }
    }
    // The body turns by one step of dt x turnspeednormal towards the desired direction, with the
    // sign taken from the y of the cross product. A desired direction exactly parallel or opposite
    // to the body gives no turn.
    const fx32 c2 = desired.dotProduct(mBodyDirection);
    if (c2 <= -FX32_ONE || c2 >= FX32_ONE) {
        mBodyTurn = Angle();
    } else {
        const fx32 step = SweptHit::mulSaturated(dt, mRes.mTurnSpeedNormal);
        mBodyTurn = Angle(desired.crossProduct(mBodyDirection).y > 0 ? fxa::neg32(step) : step);
    }
}

void JellyFish::updatePosition(fx32 dt) {
    // Only a swimming jellyfish moves. Steering runs first so the track move uses this frame's
    // heading, and the frame is rebuilt last so it applies this frame's body turn.
    if (mState != Swimming) return;
    tuneLaneByPathPoint(dt);
    if (CarOnTrack* position = getTrackPosition())
        position->updateCarOnTrack(SweptHit::mulSaturated(dt, mRes.mSpeed), mLaneHeading, True, True);
    CollideObject::updatePosition(dt);
    rotateJellyFishBody();
}

void JellyFish::updateVisibility() {
    const Camera* camera = CameraManager::mCurrentCamera;
    mIsVisible = Boolean(camera != nullptr && camera->testSphereInFrustum(mPosition, mRes.mRadius, FarPlane_Medium));
}

CollideResult JellyFish::collide(CollideObject* other) {
    CollideResult r;
    // Only a swimming jellyfish can be caught, and only by cars.
    if (mState != Swimming || other == nullptr || !CollideObject::sIsClass(other, ECO_Car)) return r;
    const CarOnTrack* kart = other->getTrackPosition();
    const CarOnTrack* own = getTrackPosition();
    if (kart == nullptr || own == nullptr || kart->mLane.mSection == nullptr) return r;
    const Vector3Fx& at = own->mLane.mGroundPosition;
    // The catch circle lies in the x-z plane at the jellyfish's ground position, with the resource
    // radius. The kart's capsule is tested against it in the kart's own section.
    const Circle circle(Vector2Fx(at.x, at.z), mRes.mRadius);
    if (!kart->mCapsule.capsuleCircleCollision(circle, kart->mLane.mSection)) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void JellyFish::onCollide(CollideInfo& info) {
    if (info.mCollideObject == nullptr || !CollideObject::sIsClass(info.mCollideObject, ECO_Car)) return;
    Car* kart = static_cast<Car*>(info.mCollideObject);
    // A kart whose canAnswerJellyFish() is true is passed over. So is any touch once the jellyfish
    // has left Swimming, which means only one kart catches it.
    if (kart->canAnswerJellyFish() || mState != Swimming) return;
    const bool player = isPlayer(kart);
    // The answer is drawn before the state changes. The position is taken from the ground, so the
    // hold starts where the jellyfish was touched.
    if (mManager != nullptr) mManager->generateAnswerForOneJellyFish(mAnswer, player);
    mState = Held;
    if (const CarOnTrack* own = getTrackPosition()) mPosition = own->mLane.mGroundPosition;
    mCatchingCar = kart;
    kart->catchJellyFish(this);
    mSwimAnimation.changeAction(kHeldAction, Animation::kModeLoop, 1);
    // The sound, the catch effect with the answer and the tutorials happen only for the player's
    // kart.
    if (!player) return;
    if (!raceOver() && AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue("imp_jellyfish");
    if (GadgetHud* hud = gadgetHud()) {
        Vector3Fx above = mPosition;
        // The catch effect appears at the screen point mAnswerRenderHeight above the jellyfish.
        above.y = fxa::add32(above.y, mRes.mAnswerRenderHeight);
        hud->startJellyFishCatchEffect(mAnswer.mText, mAnswer.mAnswerType,
                                       transformWorldPosToScreen(CameraManager::mCurrentCamera, above));
    }
    const TutorialRecord* tutorials = getRecord<TutorialRecord>();
    GadgetRace* race = GadgetRace::current();
    if (tutorials == nullptr || race == nullptr) return;
    // At most one tutorial starts per catch: the right-answer one or the wrong-answer one, each
    // only until it is recorded as played.
    if (mAnswer.mRight && !tutorials->isPlayed(TutorialRecord::tiJellyFishCA))
        race->startJellyFishTutorial(TutorialRecord::tiJellyFishCA);
    else if (!mAnswer.mRight && !tutorials->isPlayed(TutorialRecord::tiJellyFishWA))
        race->startJellyFishTutorial(TutorialRecord::tiJellyFishWA);
}

fx32 JellyFish::holdHeight() const {
    fx32 d = mRes.mToCatchedCarDistance;
    if (mCatchingCar != nullptr && mCatchingCar->getDriverType() == kTallDriver) d = fxa::add32(d, kTallLift);
    return d;
}

void JellyFish::heldPosition() {
    // An escape started by freezing has no kart: it stays where it is.
    if (mCatchingCar == nullptr) return;
    // The hold point follows the kart each frame along its ground normal rather than straight up,
    // so it tilts on slopes. Tall drivers also shift it 0.6 back along the kart's forward row.
    mPosition = mCatchingCar->mPosition + kartNormal(*mCatchingCar) * holdHeight();
    if (mCatchingCar->getDriverType() == kTallDriver) mPosition -= kartForward(*mCatchingCar) * kTallBack;
}

void JellyFish::startSnap() {
    mSnapAnimation.changeAction(kSnapAction, Animation::kModeNormal, 1);
    assignRunAwayDirection();
}

void JellyFish::releaseKart() {
    // The kart's link is cleared only while it still points at this jellyfish, so a kart that has
    // since caught another keeps that one.
    if (mCatchingCar != nullptr && mCatchingCar->mJellyFish == this) mCatchingCar->catchJellyFish(nullptr);
    mCatchingCar = nullptr;
}

void JellyFish::update(fx32 dt) {
    // Visibility and the move sound are updated in every state before the state step. The swim
    // animation advances only while visible.
    updateVisibility();
    updateJellyFishMoveSound(dt);
    if (mIsVisible) mSwimAnimation.update(dt, True);
    switch (mState) {
        case Waiting:
            // Waiting ends as soon as a trigger unfreezes the jellyfish. The zeroed sound timer
            // makes the next update play the swim sound.
            if (canReborn()) {
                mState = Swimming;
                mSwimAnimation.changeAction(kSwimAction, Animation::kModeLoop, 1);
                mMoveSoundTimer = 0;
            }
            break;
        case Swimming:
            if (const CarOnTrack* own = getTrackPosition()) mPosition = own->mLane.mGroundPosition;
            break;
        case Held:
            heldPosition();
            mTimer = fxa::add32(mTimer, dt);
            // Example: with maxbecatchedtime 3.0 (12288) and dt 205 a frame, the hold lasts 60
            // frames, since 59 x 205 = 12095 and 60 x 205 = 12300.
            if (mTimer >= mRes.mMaxBeCatchedTime) {
                mState = Escaping;
                mTimer = 0;
                // The snap is advanced at once so its motion already shows this frame.
                startSnap();
                mSnapAnimation.update(dt, True);
                if (GadgetHud* hud = gadgetHud()) hud->disableJellyFishCatchEffect();
                ObjectCue::playAt(gScene, "jellfish_away", mPosition);
            }
            break;
        case Escaping:
            mSnapAnimation.update(dt, True);
            heldPosition();
            // An unloaded snap ends Escaping immediately, so a missing figure never stalls the
            // jellyfish.
            if (mSnapAnimation.isFinished() || !mSnapAnimation.isLoaded()) {
                mState = Vanished;
                mTimer = 0;
                releaseKart();
            }
            break;
        case Vanished:
            mTimer = fxa::add32(mTimer, dt);
            // After toborntime the jellyfish returns to its placement through reset, which leaves
            // it frozen and waiting again.
            if (mTimer >= mRes.mToBornTime) {
                mTimer = 0;
                mState = Waiting;
                reset();
            }
            break;
        default: break;
    }
}

void JellyFish::answer() {
    if (mState != Held) return;
    // The game handles the kept answer first. An answer type above 0 sends the jellyfish off with
    // a snap, and the kart stays held until the snap ends. Any other type vanishes the jellyfish
    // and frees the kart at once.
    if (mManager != nullptr) mManager->processAnswer(mCatchingCar, this);
    if (mAnswer.mAnswerType > 0) {
        startSnap();
        mSnapAnimation.update(0, True);
        mState = Escaping;
        ObjectCue::playAt(gScene, "jellfish_hit", mPosition);
    } else {
        mState = Vanished;
        releaseKart();
    }
}

void JellyFish::freeAway(bool stopCatchEffect) {
    // This works from Waiting, Swimming or Held. One sent off from Waiting or Swimming has no
    // kart, so it stays in place and is drawn upright.
    if (mState == Escaping || mState == Vanished) return;
    mState = Escaping;
    // The swim figure switches to its escape action while the snap plays.
    mSwimAnimation.changeAction(kEscapeSwimAction, Animation::kModeLoop, 1);
    startSnap();
    mSnapAnimation.update(0, True);
    ObjectCue::playAt(gScene, "jellfish_away", mPosition);
    if (stopCatchEffect)
        if (GadgetHud* hud = gadgetHud()) hud->disableJellyFishCatchEffect();
}

void JellyFish::freeze() {
    mFrozen = true;
    // A waiting jellyfish just stays frozen, and a held one is not affected.
    if (mState == Swimming) freeAway(false);
}

// Draws a value from Random::sGetUInt32(2). When the value is 1, render turns the held figure by a
// half turn.
void JellyFish::assignRunAwayDirection() { mRunAwayDirection = static_cast<int32_t>(Random::sGetUInt32(2)); }

fx32 JellyFish::calculateSideDistanceBetweenTarget(fx32 x) const {
    const CarOnTrack* position = getTrackPosition();
    if (position == nullptr) return 0;
    const fx32 halfWidth = position->mLane.getWidth() / 2;
    // Subtracts 100 x the side distance from x in 64 bits, divides by 100 (truncating toward zero)
    // and multiplies by half the lane width.
    const int64_t share = static_cast<int64_t>(x) - 100ll * position->mLane.mSideDistance;
    return SweptHit::mulSaturated(halfWidth, static_cast<fx32>(share / 100));
}

void JellyFish::updateJellyFishMoveSound(fx32 dt) {
    // Only a swimming jellyfish sounds. The countdown drops by dt, and a sound starts once it
    // falls below zero.
    if (mState != Swimming) return;
    mMoveSoundTimer = fxa::sub32(mMoveSoundTimer, dt);
    if (mMoveSoundTimer >= 0) return;
    if (AudioDevice::sExists() && !raceOver()) {
        AudioDevice* audio = AudioDevice::sInstance();
        // Takes the first shared slot that is empty or whose cue has stopped. If all three still
        // play, no sound starts.
        for (uint32_t& slot : mJellyFishMoveSFX) {
            if (slot != 0 && audio->IsSoundCuePlaying(slot)) continue;
            slot = audio->Play3DSoundCue("jellyfish_move");
            const Math3D::vec3 at(Fixed::fromRaw(mPosition.x), Fixed::fromRaw(mPosition.y),
                                  Fixed::fromRaw(mPosition.z));
            // The sound is placed at the jellyfish with zero velocity and is heard up to a third
            // of the device's maximum distance.
            audio->UpdateSoundCue3DAttributes(slot, at, Math3D::vec3());
            audio->setSoundCueHearDistanceMax(slot, audio->get3DHearDistanceMax() / Fixed(3));
            break;
        }
    }
    const anim::AnimInfo& info = mSwimAnimation.getAnimInfo();
    // The timer is reset, even without audio, to one pass of the swim animation: length / (speed x
    // rate). Example: length 2.0, speed 1.0 and rate 1.0 give 2.0 s between sounds.
    mMoveSoundTimer = gDivFx32(info.mLength, gMulFx32(info.mSpeed, info.mRate));
}

void JellyFish::render() {
    // Waiting and vanished jellyfish are not drawn.
    if (!mIsVisible || mState == Waiting || mState == Vanished) return;
    glPushMatrix();
    // A swimming jellyfish is drawn with its own frame, copied row by row into the 4x4 matrix with
    // 1 in the last element.
    if (mState == Swimming) {
        glTranslatex(toGLFixed(mPosition.x), toGLFixed(mPosition.y), toGLFixed(mPosition.z));
        GLfixed m[16] = {};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m[r * 4 + c] = toGLFixed(mBodyFrame.m[r][c]);
        m[15] = toGLFixed(FX32_ONE);
        glMultMatrixx(m);
    } else if (mCatchingCar != nullptr) {
        // A held or escaping figure with a kart follows the kart's position and frame, 0.2 above
        // the hold height and 0.6 back for tall drivers. The lift here is straight up, unlike
        // heldPosition's lift along the normal.
        Vector3Fx at = mCatchingCar->mPosition;
        if (mCatchingCar->getDriverType() == kTallDriver) at -= kartForward(*mCatchingCar) * kTallBack;
        at.y = fxa::add32(at.y, fxa::add32(holdHeight(), kDrawLift));
        glTranslatex(toGLFixed(at.x), toGLFixed(at.y), toGLFixed(at.z));
        GLfixed m[16] = {};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m[r * 4 + c] = toGLFixed(mCatchingCar->mBodyFrame.m[r][c]);
        m[15] = toGLFixed(FX32_ONE);
        glMultMatrixx(m);
        if (mRunAwayDirection == 1) glRotatex(toGLFixed(kHalfTurn), 0, 0x10000, 0);
    } else {
        // Freed without a kart: drawn where it stopped, upright.
        glTranslatex(toGLFixed(mPosition.x), toGLFixed(mPosition.y), toGLFixed(mPosition.z));
    }
    // Every figure is turned -90.0 about x and scaled by 1.5. The snap figure shows only while
    // escaping.
    glRotatex(toGLFixed(-90 * FX32_ONE), 0x10000, 0, 0);
    glScalex(toGLFixed(kDrawScale), toGLFixed(kDrawScale), toGLFixed(kDrawScale));
    const Animation& shown = mState == Escaping ? mSnapAnimation : mSwimAnimation;
    shown.render(nullptr, 31, FX32_ONE, false);
    glPopMatrix();
}
