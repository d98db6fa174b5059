// The visibility computation's argument.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/PVSComputerScene.h"

int _PVSCalcArgument = -1;
