// The art viewer state: the kart and track viewers. Its scenes are not built yet; it runs as a state without scenes.
#pragma once
#include "General/BaseFramework/GameState.h"

class ArtViewState : public GameState {
public:
    ArtViewState();
    ~ArtViewState() override;
};
