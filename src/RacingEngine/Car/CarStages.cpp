// Car: the race's stage hooks and drawing.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"

void Car::ReadyStageBegin() {
    if (mType != TYPE_PLAYER) mRenderer.EnableStartlineRender(1);
}

void Car::UpdateReadyStage(fx32 dt, fx32) {
    if (mCameraBehavior != nullptr) mCameraBehavior->updateReady(dt);
}

void Car::ReadyStageEnd() {
    if (mType != TYPE_PLAYER) mRenderer.EnableStartlineRender(0);
}

void Car::notifyRaceEnded(int place) {
    if (place != -1) mFinalPlace = place;
}

void Car::render() { mRenderer.render(); }

void Car::renderTransparentSFX() { mRenderer.renderTransparentSFX(); }
