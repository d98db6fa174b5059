// Car: the respawn: the kart is put back on the next respawn section ahead
// in the race direction, blinking, with its behaviour and camera reset and
// any power-up effect on it discarded and the obstacles that threw it back
// forgotten; or put at a given section.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/CarCamera.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {
constexpr fx32 kOne = 4096;
constexpr fx32 kHalf = 2048;
}  // namespace

void Car::respawn() {
    mRenderer.mBlinkTime = CarLook::sParamBlinkingDuration;
    LaneOnTrack& lane = mTrackPosition->mLane;
    fx32 side = 0;
    const TrackSection* section = lane.findNextRespawnSection(side);
    if (section == nullptr) return;
    // Into the section by 1.0 (0.5 off the centre line), at most its length.
    fx32 forward = side == 0 ? kOne : kHalf;
    if (section->mLength < kOne) forward = section->mLength;
    if (gIsRaceReversed()) forward = section->mLength - forward;

    mTrackPosition->setPosition(section, forward, side, True, False);
    updatePosition(0);
    if (mCameraBehavior != nullptr) mCameraBehavior->reset(False);
    lane.initSectionHistory(section);
    mBehavior.respawn();
    if (mAffectingWeapon != nullptr) mAffectingWeapon->discardEffect(*this, nullptr);

    lane.mSectionChanged = true;
    CollideObject::updatePosition(0);
    mLaneHint = 0;
    mDelegated = False;
    // Put somewhere else, the kart has no throw left to drive clear of.
    mThrownBack.clear();
}

void Car::respawnOnMsg(int sectionIndex, fx32 side) {
    // A section the track does not have leaves the kart where it is.
    if (gTrackInfo == nullptr || sectionIndex < 0 || sectionIndex >= gTrackInfo->getNumSections()) return;
    const TrackSection* section = gTrackInfo->getTrackSection(sectionIndex);
    if (section == nullptr) return;
    mRenderer.mBlinkTime = CarLook::sParamBlinkingDuration;
    LaneOnTrack& lane = mTrackPosition->mLane;
    fx32 forward = section->mLength < kOne ? section->mLength : kOne;
    if (gIsRaceReversed()) forward = section->mLength - forward;

    mTrackPosition->setPosition(section, forward, side, True, False);
    mBehavior.setPosition(lane.mGroundPosition);
    lane.initSectionHistory(section);
    mBehavior.respawn();
    if (mAffectingWeapon != nullptr) mAffectingWeapon->discardEffect(*this, nullptr);
    if (mCameraBehavior != nullptr) mCameraBehavior->reset(False);

    lane.mSectionChanged = true;
    CollideObject::updatePosition(0);
    mLaneHint = 0;
    mDelegated = False;
    // Put somewhere else, the kart has no throw left to drive clear of.
    mThrownBack.clear();
}
