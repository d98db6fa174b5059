// The game manager's way out of the states below the front end: it finds the
// front end, the garage round and the developer state among the state slots
// and asks the game manager to launch them. The game manager registers it
// with FrontEndReturn at start-up.
#pragma once
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"

class GameStateExits : public IFrontEndReturn {
public:
    // The front end with that return scene (0..23; any other is refused).
    bool ReturnToFrontEnd(int32_t returnScene) override;
    // The front end, opening on the kart and track pages.
    bool GoNextTrack() override;
    // The garage round with where it is entered from (0..2; any other is refused).
    bool EnterGarage(int32_t enterFrom) override;
    bool EnterDeveloper() override;
};
