// The kart scene viewer's flow states. Without a race scene they do nothing.
#include "ZogKart/GameProcess/MainGameState/Viewers/KartSceneViewerState.h"

#include "RacingEngine/Race/Scene/Scene.h"

void KartSceneViewerState::Cleanup(KartSceneViewerState* state) { delete state; }

void KartSceneViewerMain::EnterState() {
    if (gScene == nullptr) return;
    gScene->Initialize();
    gScene->load();
    gScene->NotifySceneReadyStageBegin();
}

void KartSceneViewerMain::UpdateState(Fixed dt) {
    if (gScene != nullptr) gScene->UpdateSceneGoStage(dt.raw());
}
