// VORPlayerCarController: the pad's masks of this frame turned into the
// behaviour's action, and the item buttons.
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"

#include <cstdlib>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {
// Forward speed above which starting to brake is heard (5.0).
constexpr fx32 kBrakeCueSpeed = 20480;
constexpr uint32_t kBrakeButtons = BUTTON_SHOULDER_L | BUTTON_SHOULDER_R;
// The behaviour status bit that holds the auto-drive's accelerator.
constexpr uint32_t kHopStatus = 0x4;
// Side-ratio difference the auto-drive leaves unsteered (about 0.12).
constexpr fx32 kLineSlack = 500;
// The player's fixed passing limits: lane gap 40.0 (thresholds -60.0 and
// 60.0), search range 50.0, near range 10.0.
constexpr fx32 kPlayerLaneGap = 40 * 4096;
constexpr fx32 kPassRange = 50 * 4096;
constexpr fx32 kPlayerNearRange = 10 * 4096;

bool raceRunning() { return gScene != nullptr && gScene->getRace() != nullptr && !gScene->getRace()->isRaceOver(); }
}  // namespace

void VORPlayerCarController::update(fx32) {
    if (mAutoDrive) autoDrive();
    else if (mInputEnabled != 0) driveController();
}

void VORPlayerCarController::autoDrive() {
    driveInLine(mCar->mAutoDriveParam);
    useItem();
    if ((mBehavior->mStatus & kHopStatus) == 0) addAction(VORCarAction::ACCELERATE);
}

void VORPlayerCarController::driveInLine(fx32 side) {
    const fx32 current = mCar->getTrackPosition()->mLane.mSideFactor;
    if (current == side) return;
    const fx32 d = current - side;
    // Steering value 2 towards a larger side ratio, 1 towards a smaller one
    // (the other way round in a reversed race); within 500 nothing.
    const bool reversed = gIsRaceReversed();
    int32_t steering = 0;
    if (d < -kLineSlack) steering = reversed ? 1 : 2;
    if (d > kLineSlack) steering = reversed ? 2 : 1;
    if (steering != 0) setSteering(steering, True);
}

fx32 VORPlayerCarController::findEmptyLane(fx32 side) const { return gapRule(side, ownFactor(), kPlayerLaneGap, True); }

fx32 VORPlayerCarController::getExpectedFactorInNormalRoad(const TrackSection*, Boolean reversed) const {
    fx32 range = reversed ? -kPassRange : kPassRange;
    const Car* other = reversed ? getBehindCar(range) : getAheadCar(range);
    if (other == nullptr || std::abs(range) >= kPlayerNearRange) return 0;
    return gapRule(sideFactorOf(*other), ownFactor(), kPlayerLaneGap, False);
}

void VORPlayerCarController::driveController() {
    if (mBehavior->getCurrentState() == VORCarBehavior::BS_TURNAROUND) return;
    useItem();
    if (mBehavior->getCurrentState() == VORCarBehavior::BS_ROLLINAIR) return;

    const uint32_t held = InputManager::instance()->getGamePad().getCurrent();
    if ((held & kBrakeButtons) != 0) {
        addAction(VORCarAction::BRAKE);
        playBrakeCue();
    } else if ((held & BUTTON_A) != 0 && mCar->mStrikeLook == 0) {
        addAction(VORCarAction::ACCELERATE);
    }
    if ((held & BUTTON_LEFT) != 0) setSteering(1, True);
    else if ((held & BUTTON_RIGHT) != 0) setSteering(2, True);
}

void VORPlayerCarController::playBrakeCue() const {
    if (mCar->mType != Car::TYPE_PLAYER || mBehavior->IsBrake() != 0) return;
    if (mBehavior->mSpeed <= kBrakeCueSpeed || !mBehavior->mOnGround) return;
    if (mCar->mJellyFish != nullptr || !raceRunning() || !AudioDevice::sExists()) return;
    AudioDevice::sInstance()->PlaySoundCue("brake");
}

void VORPlayerCarController::useItem() {
    if (mCar->mItemLock == 1) return;
    const uint32_t pressed = InputManager::instance()->getGamePad().getPressed();
    if ((pressed & BUTTON_B) != 0) {
        if (mCar->canAnswerJellyFish()) mCar->doAnswerJellyFish();
        else mCar->useWeapon(WEAPON_USE_FIRE);
    }
    if ((pressed & kBrakeButtons) != 0 && mCar->mJellyFish != nullptr) mCar->rejectJellyFish();
}
