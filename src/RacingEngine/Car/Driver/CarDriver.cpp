// The driver's static set-up.
#include "RacingEngine/Car/Driver/CarDriver.h"

bool CarDriver::sPreLoaded = false;

void CarDriver::preLoad() { sPreLoaded = true; }
