// The art viewer state: the kart and track viewers. Its scenes are not built yet; it runs as a state without scenes.
#pragma once
#include "General/BaseFramework/GameState.h"

// Which viewer the art viewer state opens: 0 the track viewer, 1 the kart viewer.
extern int _ArtViewerArgument;

class ArtViewState : public GameState {
public:
    ArtViewState();
    ~ArtViewState() override;
};
