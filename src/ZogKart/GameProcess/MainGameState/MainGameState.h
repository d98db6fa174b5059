// The main game state: the race and its scenes. Its scenes are not built yet; it runs as a state without scenes.
#pragma once
#include "General/BaseFramework/GameState.h"

class MainGameState : public GameState {
public:
    MainGameState();
    ~MainGameState() override;
};
