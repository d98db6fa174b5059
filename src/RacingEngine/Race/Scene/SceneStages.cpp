// Scene: the ready, go and finish stages, the in-place restart, the
// distance between two karts along the track, and the stage helpers the
// game does not call.
#include "General/Collision/CollisionManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/System/SR_InputManager.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"

// Puts the scene back to its pre-countdown state: collision pairs are cleared, the race-over flag
// and finish camera are turned off, the zone effect is refilled and the scene effect is reset,
// before the race gets its own ready notice.
void Scene::NotifySceneReadyStageBegin() {
    mSkipRender = False;
    CollisionProcessor::sGetInstance()->resetCollideObject();
    if (mTrack != nullptr && mTrack->trackInfo() != nullptr) {
        const TrackInfo* info = mTrack->trackInfo();
        // The start section is looked up by index in the track info; with no track or no info the
        // current section is left as it was.
        mTrack->setCurrentSection(info->getTrackSection(info->getStartSectionIndex()));
    }
    mRaceOver = False;
    mRace->NotifyRaceReadyStageBegin();
    // updateZoneEffect drains this level by dt times mZoneEffectRate until it reaches 0.
    mZoneEffectLevel = 127;
    mSceneEffect.reset();
    mFinishCamera = False;
}

int Scene::UpdateSceneReadyStage(fx32 dt) {
    TickMessage(dt);
    mRace->UpdateRaceReadyStage(dt);
    if (mTextureAnimator != nullptr) mTextureAnimator->Update(dt);
    if (mTrack != nullptr) mTrack->update(dt, CameraManager::mCurrentCamera);
    // The ready stage never ends on its own; the caller decides when to move on.
    return STAGE_RUNNING;
}

void Scene::NotifySceneReadyStageEnd() { mRace->NotifyRaceReadyStageEnd(); }

void Scene::NotifySceneGoStageBegin() { mRace->NotifyRaceGoStageBegin(); }

int Scene::UpdateSceneGoStage(fx32 dt) {
    TickMessage(dt);
    mRace->UpdateRaceGoStage(dt);
    if (mTrack != nullptr) mTrack->update(dt, CameraManager::mCurrentCamera);
    updateSound(dt);
    if (mTextureAnimator != nullptr) mTextureAnimator->Update(dt);
    // The race-over test comes after the frame's updates. With dt 0 the stage still returns
    // STAGE_RACE_OVER, but the drivers are not marked as ended.
    if (mRace->isRaceOver()) {
        if (dt != 0) mRace->setDriverEndRace();
        return STAGE_RACE_OVER;
    }
    // Pauses when action 0's mask shares a bit with the pad's released word; otherwise the stage
    // keeps running.
    return SR_InputManager::instance().isReleased(0) ? STAGE_PAUSE : STAGE_RUNNING;
}

void Scene::NotifySceneGoStageEnd() { mRace->NotifyRaceGoStageEnd(); }

void Scene::NotifySceneFinishStageBegin() { mRace->NotifyRaceFinishStageBegin(); }

int Scene::UpdateSceneFinishStage(fx32 dt) {
    TickMessage(dt);
    if (mTrack != nullptr) mTrack->update(dt, CameraManager::mCurrentCamera);
    updateSound(dt);
    mRace->UpdateRaceFinishStage(dt);
    if (mTextureAnimator != nullptr) mTextureAnimator->Update(dt);
    // The finish stage always reports STAGE_FINISHING, so ending it is up to the caller.
    return STAGE_FINISHING;
}

void Scene::Reset() {
    mRace->reset();
    // The sweep-and-prune pairs are rebuilt after the race reset, and only when a collide world
    // exists.
    if (mCollideWorld != nullptr) mCollideWorld->InitSweepAndPrune();
}

void Scene::NotifyRaceLapFinished(unsigned lap) { mRace->NotifyRaceLapFinished(lap); }

// Signed shortest way from la to lb on a loop of length L. For L=1000, la=100, lb=900: 800 is not
// below 200, so the result is 800-1000 = -200. Swapping the two gives -800+1000 = 200. On an exact
// half lap the wrapped answer is taken.
fx32 Scene::getTargetDistance(fx32 la, fx32 lb, fx32 L) {
    if (la < lb) return lb - la < la + L - lb ? lb - la : lb - la - L;
    return la - lb < lb + L - la ? lb - la : lb - la + L;
}

fx32 Scene::getTargetDistance(const Car* a, const Car* b) const {
    // Without global track info L is 0, and both branches give the plain difference lb - la.
    const fx32 L = gTrackInfo != nullptr ? gTrackInfo->getTrackLength() : 0;
    return getTargetDistance(a->getTrackPosition()->mLane.computeLapDistance(),
                             b->getTrackPosition()->mLane.computeLapDistance(), L);
}

fx32 Scene::updateZoneEffect(fx32 dt) {
    // Once the level is 0 the step is 0.
    if (mZoneEffectLevel <= 0) return 0;
    const fx32 step = gMulFx32(dt, mZoneEffectRate);
    // The level is clamped at 0 but the full step is returned. For example, level 3 and step 5
    // leave 0 and return 5.
    mZoneEffectLevel = mZoneEffectLevel > step ? mZoneEffectLevel - step : 0;
    return step;
}

void Scene::updateBeginTimeLimitCountDown(fx32 dt) {
    // A zero or negative dt skips everything, including the track update.
    if (dt <= 0) return;
    if (mTrack != nullptr) mTrack->update(dt, CameraManager::mCurrentCamera);
    if (mRace != nullptr && mRace->mBeginTimeLimit > 0) {
        mRace->mBeginTimeLimit -= dt;
        // Only a value that goes below 0 stops the limit. A value landing exactly on 0 fails the >
        // 0 test on later calls, so mTimeLimitRunning keeps its value.
        if (mRace->mBeginTimeLimit < 0) mTimeLimitRunning = False;
    }
}

void Scene::updateCommon(fx32 dt) {
    if (mTextureAnimator != nullptr) mTextureAnimator->Update(dt);
}

// Both pause tests use the same check: action 0 released.
Boolean Scene::isPause() const { return Boolean(SR_InputManager::instance().isReleased(0)); }

Boolean Scene::isPauseFinish() const { return Boolean(SR_InputManager::instance().isReleased(0)); }
