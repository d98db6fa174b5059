// The garage round state. Its scenes are not built yet; it runs as a state without scenes.
#pragma once
#include "General/BaseFramework/GameState.h"

class RovadararState : public GameState {
public:
    RovadararState();
    ~RovadararState() override;
};
