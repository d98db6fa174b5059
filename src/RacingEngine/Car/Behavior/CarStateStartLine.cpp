// CarStateStartLine: the start-line pose and the bit check.
#include "RacingEngine/Car/Behavior/CarStateStartLine.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"

// Sets the start-line bit first, then puts the driver figure, if the kart has one, into its
// countdown pose.
void CarStateStartLine::begin(const VORCarAction& action) {
    CarStatusState::begin(action);
    if (mDriverRef != nullptr) mDriverRef->changeState(CarDriver::DS_COUNTDOWN);
}

void CarStateStartLine::update(fx32) {
    QZK_ASSERT_MSG((mBehavior->mStatus & VORCarBehavior::CBS_STARTLINE) != 0, "bSet");
}
