// Car: back to the start of a race, onto the start grid or at a given place
// of the section chain.
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/EngineSound.h"
#include "RacingEngine/Car/Parts/CarCamera.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

// An odd grid place stands this much (0.1) further along the race direction.
constexpr fx32 kOddRankLead = 409;

// At most one pass over the track's sections: a zero-length loop of links
// cannot hold the walk.
int walkLimit() { return gTrackInfo != nullptr ? gTrackInfo->getNumSections() : 0; }

fx32 clampInto(fx32 forward, const TrackSection* section) {
    if (forward < 0) return 0;
    return forward > section->mLength ? section->mLength : forward;
}

// While forward < 0, step to the previous section and add its length; the
// walk ends at the last section reached when a link is missing.
const TrackSection* walkBack(const TrackSection* section, fx32& forward) {
    for (int steps = walkLimit(); forward < 0 && steps > 0; --steps) {
        const TrackSection* prev = section->getPrev();
        if (prev == nullptr) break;
        section = prev;
        forward = fxa::add32(forward, section->mLength);
    }
    forward = clampInto(forward, section);
    return section;
}

// While forward exceeds the section's length, subtract it and step to the
// next section.
const TrackSection* walkOn(const TrackSection* section, fx32& forward) {
    for (int steps = walkLimit(); forward > section->mLength && steps > 0; --steps) {
        const TrackSection* next = section->getNext();
        if (next == nullptr) break;
        forward = fxa::sub32(forward, section->mLength);
        section = next;
    }
    forward = clampInto(forward, section);
    return section;
}

bool raceReversed() {
    return GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
}

const TrackSection* startSection() {
    return gTrackInfo != nullptr ? gTrackInfo->getTrackSection(gTrackInfo->getStartSectionIndex()) : nullptr;
}

// Row k = (carCount - rank) / 2 of the grid, times the forward offset; odd
// ranks on the plus side, even ranks on the minus side.
struct GridPlace {
    fx32 rows;
    fx32 side;
    bool odd;
};

GridPlace gridPlace(int carCount, int rank) {
    const bool odd = (rank & 1) != 0;
    return GridPlace{fxa::mul32((carCount - rank) / 2, Car::StartLineAlignForwardOffset),
                     odd ? Car::StartLineAlignSideOffset : fxa::neg32(Car::StartLineAlignSideOffset), odd};
}

}  // namespace

void Car::placeOnTrack(const TrackSection* section, fx32 forward, fx32 side, Boolean flag) {
    mTrackPosition->setPosition(section, forward, side, True, flag);
}

void Car::putCarPosition(int carCount, int rank) {
    if (startSection() == nullptr) return;
    if (raceReversed()) {
        setBehaviorHeadingReversed();
        putCarOnStartLineSectionReverse(carCount, rank);
    } else {
        putCarOnStartLineSection(carCount, rank);
    }
}

void Car::putCarOnStartLineSection(int carCount, int rank) {
    const TrackSection* section = startSection();
    if (section == nullptr) return;
    const GridPlace place = gridPlace(carCount, rank);
    fx32 forward = fxa::add32(place.rows, StartLineOrignOffset);
    if (place.odd) forward = fxa::add32(forward, kOddRankLead);
    placeFrom(section, forward, place.side);
}

void Car::putCarOnStartLineSectionReverse(int carCount, int rank) {
    const TrackSection* section = startSection();
    if (section == nullptr) return;
    const GridPlace place = gridPlace(carCount, rank);
    fx32 forward = fxa::sub32(fxa::sub32(section->mLength, place.rows), StartLineOrignOffset);
    if (place.odd) forward = fxa::sub32(forward, kOddRankLead);
    placeFrom(section, forward, place.side);
}

void Car::placeFrom(const TrackSection* section, fx32 forward, fx32 side) {
    section = raceReversed() ? walkOn(section, forward) : walkBack(section, forward);
    placeOnTrack(section, forward, side, False);
    resetBehavior();
    if (mEngineSound != nullptr) mEngineSound->Resume();
}

void Car::setStartPosition(const TrackSection* section, fx32 forward, fx32 side, Boolean flag) {
    if (section == nullptr) return;
    section = raceReversed() ? walkOn(section, forward) : walkBack(section, forward);
    placeOnTrack(section, forward, side, flag);
    resetBehavior();
}

void Car::reset(int carCount, int rank, Boolean toGrid) {
    QZK_ASSERT_MSG(rank >= 1 && rank <= 6, "rank >= 1 && rank <= 6");
    mLastLap = 0;
    for (fx32& t : mLapTime) t = 0;
    mDelegated = False;
    mStartLineRender = False;
    // An anchor drag does not outlive the reset: its cue stops here and the
    // behaviour's reset gives the speed factor back.
    KartGameServices::get().stopAnchorHitSFX(this);

    if (toGrid) {
        mTrackPosition->reset();
        putCarPosition(carCount, rank);
    }

    destroyController();
    QZK_ASSERT_MSG(mType == TYPE_PLAYER || mType == TYPE_CPU, "Don't support other AI pattern.");
    mController = createController();

    resetBehavior();
    resetDriver();
    mCarCollision.reset();
    Vector3Fx forward, up;
    getBehaviorPose(mPosition, forward, up);
    mRenderer.reset();
    mRank = rank;
    mCollidable = True;

    if (mType == TYPE_PLAYER && mCameraBehavior != nullptr) {
        mCameraBehavior->reset(toGrid);
        mTrackPosition->mLane.initSectionHistory(mTrackPosition->mLane.mSection);
        if (CameraManager::mCurrentCamera != nullptr)
            CameraManager::mCurrentCamera->section = const_cast<TrackSection*>(mTrackPosition->mLane.mSection);
        sStartLineCameraDuration = mCameraBehavior->getStartLineCameraDuration();
    }

    updateAfterCollision(0, this);
    mRenderer.mHeightAboveGround = 0;
    if (mWheels != nullptr)
        for (int i = 0; i < Wheel::COUNT; ++i) mWheels[i].reset();
    smCleverCarNum = smNormalCarNum = smStupidCarNum = 0;
    mLastRamp = nullptr;
    mLastRampHeight = 0;
    mLastRampNormal = Vector3Fx::ZERO;
    mHasWeapon = False;
    mWeaponUsed = False;
    mAffectingWeapon = nullptr;

    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    if (mSubSpaceIndex != -1) processor->deleteObject(this);
    processor->addObject(mTrackPosition->mLane.mSection, this);
    mIsVisible = True;
    mCylinderHits = 0;
    mLaneHint = 0;
    mJellyFish = nullptr;
    mJellyFishCount = 0;
    mAnswerTested = False;
    mInvincibleTime = 0;
    mThrownBack.clear();
    mDarkTime = 0;
    mLightningHitTime = 0;
    mWaterVolume = nullptr;
}
