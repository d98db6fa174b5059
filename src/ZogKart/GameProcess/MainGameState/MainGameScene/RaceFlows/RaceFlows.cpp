// The least race flows: ready, racing and finished.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceFlows/RaceFlows.h"

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/Race/QZRacingScene.h"

namespace MainGame {

Scene* RaceFlow::worldScene() const { return mOwner != nullptr ? mOwner->GetWorldScene() : nullptr; }

void ReadyRaceFlow::EnterState() {
    mTimer = 0;
    Scene* scene = worldScene();
    if (scene == nullptr) return;
    if (!mRestart) scene->load();
    mRestart = false;
    scene->NotifySceneReadyStageBegin();
}

void ReadyRaceFlow::Restart() {
    Scene* scene = worldScene();
    if (scene == nullptr) return;
    mRestart = true;
    scene->Reset();
}

void ReadyRaceFlow::UpdateState(Fixed dt) {
    Scene* scene = worldScene();
    if (scene == nullptr) return;
    scene->UpdateSceneReadyStage(dt.raw());
    mTimer += dt.raw();
    if (mTimer >= READYTIME) mOwner->TransTo(&InRacingRaceFlow::mTypeInfo);
}

void ReadyRaceFlow::ExitState() {
    if (Scene* scene = worldScene()) scene->NotifySceneReadyStageEnd();
}

void InRacingRaceFlow::EnterState() {
    Scene* scene = worldScene();
    if (scene == nullptr) return;
    if (scene->getRace() != nullptr) scene->getRace()->mHudActive = True;
    scene->NotifySceneGoStageBegin();
}

void InRacingRaceFlow::UpdateState(Fixed dt) {
    Scene* scene = worldScene();
    if (scene == nullptr) return;
    if (scene->UpdateSceneGoStage(dt.raw()) != Scene::STAGE_RACE_OVER) return;
    EndRace();
    mOwner->TransTo(&FinishedRaceFlow::mTypeInfo);
}

void InRacingRaceFlow::EndRace() {
    Scene* scene = worldScene();
    if (scene == nullptr || scene->getRace() == nullptr) return;
    Race* race = scene->getRace();
    scene->mRaceOver = True;
    const int laps = GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mLapNum : 0;
    for (Car* car : race->mCars) {
        CarOnTrack* position = car->getTrackPosition();
        if (position == nullptr || position->mLane.mLapCount >= laps) continue;
        car->mLapTime[0] = UNFINISHEDTIME;
        position->mLane.mRaceEnded = true;
    }
    race->notifyRaceFinished();
    scene->mFinishCamera = True;
}

void InRacingRaceFlow::ExitState() {
    if (Scene* scene = worldScene()) scene->NotifySceneGoStageEnd();
}

void FinishedRaceFlow::EnterState() {
    mTimer = 0;
    mDone = false;
    Scene* scene = worldScene();
    if (scene == nullptr) return;
    scene->NotifySceneFinishStageBegin();
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue("cheer");
}

void FinishedRaceFlow::UpdateState(Fixed dt) {
    Scene* scene = worldScene();
    if (scene == nullptr) return;
    scene->UpdateSceneFinishStage(dt.raw());
    mTimer += dt.raw();
    if (mDone || mTimer < FINISHTIME) return;
    mDone = true;
    mOwner->ReturnToFrontEnd();
}

void FinishedRaceFlow::ExitState() {
    if (Scene* scene = worldScene()) scene->NotifySceneFinishStageEnd();
}

}  // namespace MainGame
