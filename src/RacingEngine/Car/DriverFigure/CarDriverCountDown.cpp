// The driver figure's count-down poses, played on the race's behalf.
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"

namespace {

constexpr int kCountDownAction = 9;
constexpr int kTurnAction = 1;
constexpr fx32 kCountDownRate = 1750;

}  // namespace

// figure() is null for a missing or unloaded figure, so the pose is skipped. The rate is written
// after changeAction because changeAction starts the action at rate 1.
void CarDriver::setDriverPlayAnimAtCountDown() {
    Animation* a = figure();
    if (a == nullptr) return;
    a->changeAction(kCountDownAction, Animation::kModeNormal, 1);
    a->getAnimInfo().mRate = kCountDownRate;
}

void CarDriver::setDriverStopAnimAtCountDown() {
    Animation* a = figure();
    if (a == nullptr) return;
    a->changeAction(kTurnAction, Animation::kModeNormal, 1);
    anim::AnimInfo& info = a->getAnimInfo();
    // The begin position is the halved length, so a length of 2 begins at 1 and a length of 0
    // keeps the start.
    if (info.mLength > 0) info.setBeginPosition(info.mLength / 2);
    info.mFlags = anim::AnimInfo::kTypeNormal;
}
