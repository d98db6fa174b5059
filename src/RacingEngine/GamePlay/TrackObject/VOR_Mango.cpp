// VOR_Mango: the instance count.
#include "RacingEngine/GamePlay/TrackObject/VOR_Mango.h"

int32_t VOR_Mango::smInstanceNum = 0;
