// Car: construction and destruction, the collide-object and collision-world
// operations, and the small operations other parts call on a kart.
#include "RacingEngine/Car/Car.h"

#include "General/Collision/CollisionManager.h"
#include "General/Collision/Opcode/Ice/IceOBBIntersection.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/EngineSound.h"
#include "RacingEngine/Car/Parts/CarCamera.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Car/Parts/RaceWeapons.h"
#include "RacingEngine/Display/CarPart/CarRenderInfo.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {
constexpr fx32 kDelegatedMin = 15 * 4096;
constexpr fx32 kDelegatedMax = 25 * 4096;
}  // namespace

Car::Car() : CollideObject(True, 1), mBehavior(*this), mRenderer(CarLook::make()) {
    mBox.mCenter = OPC::Point(0, 0, 0);
    mBox.mExtents = OPC::Point(4096, 4096, 4096);
    mBox.mRot.Identity();
}

// The collision entity is unregistered only when the kart has a non-negative index and the race
// still has a scene. The renderer goes last, through its reference, because construction made it
// with CarLook::make.
Car::~Car() {
    delete mEngineSound;
    delete mCameraBehavior;
    destroyController();
    delete[] mWheels;
    delete mDriver;
    if (mIndex >= 0 && KartRace::get().hasScene())
        KartRace::get().GetCollideWorld()->UnRegisterCEntity(static_cast<uint32_t>(mIndex));
    delete &mRenderer;
}

// -1 when the lane has no section.
int Car::getTrackSectionIndex() const {
    const TrackSection* s = mTrackPosition->mLane.mSection;
    return s != nullptr ? s->mId : -1;
}

void Car::HandleMsg(const MessageBase& message) { passMessageToBehavior(message); }

void Car::GetBoundVolume(OPC::AABB* box) { *box = mBoundVolume; }

const OPC::AABB* Car::GetBoundVolume() const { return &mBoundVolume; }

// The narrow test runs on mBox, so until something else moves or turns it, that box is a cube of
// half-extent 1.0 at the origin with no rotation.
bool Car::NarrowCollideCheck(const OPC::OBB& box) { return OPC::TestIntersection(mBox, box, true); }

void Car::setWeapon(EWeaponType type) {
    mWeaponType = type;
    mHasWeapon = Boolean(type != WEAPON_NONE);
}

// A falling kart returns early and keeps its power-up. Otherwise the held one is cleared and
// marked used, even when no RaceWeapons exists to fire it.
void Car::useWeapon(EWeaponUseType use) {
    if (isBehaviorFalling()) return;
    if (RaceWeapons* weapons = RaceWeapons::get()) weapons->fireHeld(*this, use);
    mHasWeapon = False;
    mWeaponType = WEAPON_NONE;
    mWeaponUsed = True;
}

// mWeaponType is left as it was; only the flags and the affecting weapon are reset.
void Car::clearWeapon() {
    mHasWeapon = False;
    mWeaponUsed = False;
    mAffectingWeapon = nullptr;
}

// Clears only when the pointer matches, so a weapon that ends cannot drop a newer one.
void Car::safeSetCurrentAffectedWeaponNull(AffectingWeapon* weapon) {
    if (mAffectingWeapon == weapon) mAffectingWeapon = nullptr;
}

Boolean Car::canAnswerJellyFish() const {
    return Boolean(mJellyFish != nullptr && KartGameServices::get().isJellyFishAnswerable(mJellyFish));
}

// Only the player's kart records the tutorial, and only for a right answer. Any kart holding a
// jellyfish answers it.
void Car::doAnswerJellyFish() {
    KartGameServices& game = KartGameServices::get();
    if (mType == TYPE_PLAYER && mJellyFish != nullptr && game.isJellyFishAnswerRight(mJellyFish))
        game.setTutorialPlayed(KartGameServices::TUTORIAL_JELLYFISH_RIGHT);
    if (mJellyFish != nullptr) game.answerJellyFish(mJellyFish);
}

// The let-go tutorial is recorded only for a wrong answer on the player's kart. The release is
// told whether the kart is the player's.
void Car::rejectJellyFish() {
    KartGameServices& game = KartGameServices::get();
    if (mType == TYPE_PLAYER && mJellyFish != nullptr && !game.isJellyFishAnswerRight(mJellyFish))
        game.setTutorialPlayed(KartGameServices::TUTORIAL_JELLYFISH_WRONG_LET_GO);
    if (mJellyFish != nullptr) game.freeJellyFishAway(mJellyFish, mType == TYPE_PLAYER);
}

// Only computer karts remember a throw; other karts are thrown again at each meeting.
void Car::noteThrownBack(const TrackObject* obstacle) {
    if (mType == TYPE_CPU) mThrownBack.note(obstacle, mPosition);
}

void Car::setInvincibleInCollision(fx32 time) {
    mInvincibleTime = time;
    mRenderer.mBlinkTime = time;
}

// Turning the strike look off also undarkens the driver and the render info.
void Car::setRenderLightning(bool on) {
    mStrikeLook = on ? 1 : 0;
    if (!on) set_dark(false);
}

void Car::set_dark(bool on) {
    if (mDriver != nullptr) mDriver->setDarkened(on ? 1 : 0);
    if (mRenderer.mInfo != nullptr) mRenderer.mInfo->set_dark(on);
}

Boolean Car::isBoosting() const { return Boolean((mBehavior.mStatus & VORCarBehavior::CBS_BOOST) != 0); }

void Car::setDelegated(Boolean on, fx32 time) {
    mDelegated = on;
    // For example, 10.0 (40960) becomes 15.0 (61440) and 30.0 becomes 25.0. Values in between are
    // kept as given.
    mDelegatedTime = time < kDelegatedMin ? kDelegatedMin : (time > kDelegatedMax ? kDelegatedMax : time);
}

// Slot 0 holds the race time, so lap 0 also gives 999999.
fx32 Car::getLapTime(int lap) const { return lap >= 1 && lap <= 3 ? mLapTime[lap] : kNoSuchLapTime; }

void Car::setCameraToAttachedCar(Car* car) {
    if (mCameraBehavior != nullptr) mCameraBehavior->setAttachedCar(car);
}

void Car::notifyPlayerLost(Boolean) { QZK_ASSERT_MSG(false, "0"); }
