// GarageGameState: the garage game state as the pages it shares with the
// race see it. The garage state, built above these pages, derives from it,
// so a page finds the game manager's garage state among the state slots by
// this type (GameStateSlots::FindFirst) without naming the garage module.
// Its scenes are pushed by the garage's scene ids (RovadararSceneID.h).
#pragma once
#include "General/BaseFramework/GameState.h"

class GarageGameState : public GameState {
public:
    using GameState::PushScene;
    // Queues the garage scene of that id.
    bool PushScene(int id, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) override = 0;
};
