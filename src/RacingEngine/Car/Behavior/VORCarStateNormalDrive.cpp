// VORCarStateNormalDrive: begin.
#include "RacingEngine/Car/Behavior/VORCarStateNormalDrive.h"

#include "RacingEngine/Car/DriverFigure/CarDriver.h"

void VORCarStateNormalDrive::begin(const VORCarAction& action) {
    CarStatusState::begin(action);
    if (mDriverRef != nullptr) mDriverRef->changeState(CarDriver::DS_GOSTRAIGHT);
}
