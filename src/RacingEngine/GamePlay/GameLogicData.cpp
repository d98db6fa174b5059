// The game logic data singleton's life cycle.
#include "RacingEngine/GamePlay/GameLogicData.h"

GameLogicData* GameLogicData::sGameLogicData = nullptr;

void GameLogicData::sCreate() {
    if (sGameLogicData == nullptr) sGameLogicData = new GameLogicData;
}

void GameLogicData::sDestroy() {
    delete sGameLogicData;
    sGameLogicData = nullptr;
}
