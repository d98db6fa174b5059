// Car: the ready stage on the start grid: every kart holds the start-line
// state, computer karts are drawn with the start-line look, every driver
// figure plays its count-down pose; at the end normal driving begins.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/CarController.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/Parts/CarCamera.h"

namespace {
// The status bit the ready stage keeps clear on the player's kart.
constexpr uint32_t kReadyClearedStatus = 0x8;
}  // namespace

void Car::ReadyStageBegin() {
    if (mType != TYPE_PLAYER) {
        mStartLineRender = True;
        mRenderer.EnableStartlineRender(1);
    }
    mBehavior.ChangeStateTo(VORCarBehavior::BS_STARTLINE);
    mBehavior.update(0);
}

void Car::UpdateReadyStage(fx32 dt, fx32 countDown) {
    if (mController != nullptr) mController->updateOnStartGrid(countDown);
    if (mType == TYPE_PLAYER) mBehavior.mStatus &= ~kReadyClearedStatus;
    if (mCameraBehavior != nullptr) mCameraBehavior->updateReady(dt);
    if (mDriver != nullptr && (mType == TYPE_PLAYER || mStartLineRender)) mDriver->update(dt);
}

void Car::ReadyStageEnd() {
    mBehavior.ChangeStateTo(VORCarBehavior::BS_NORMALDRIVE);
    if (mType != TYPE_PLAYER) {
        mStartLineRender = False;
        mRenderer.EnableStartlineRender(0);
    }
}
