// The driving-school tutorial state. Its scenes are not built yet; it runs as a state without scenes.
#pragma once
#include "General/BaseFramework/GameState.h"

class TutorialGameState : public GameState {
public:
    TutorialGameState();
    ~TutorialGameState() override;
};
