// CpuCarController: the steering factor left behind.
#include "RacingEngine/Car/Controller/CpuCarController.h"

#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

CpuCarController::~CpuCarController() {
    if (mBehavior != nullptr) mBehavior->mSteerFactor = 4096;
}
