// The main game state's life cycle.
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"

MainGameState::MainGameState() = default;
MainGameState::~MainGameState() = default;
