// GameLogicData: the instance.
#include "RacingEngine/GamePlay/GameLogicData.h"

GameLogicData* GameLogicData::sm_instance = nullptr;

void GameLogicData::sCreateInstance() {
    if (sm_instance == nullptr) sm_instance = new GameLogicData();
}

void GameLogicData::sDestroyInstance() {
    delete sm_instance;
    sm_instance = nullptr;
}
