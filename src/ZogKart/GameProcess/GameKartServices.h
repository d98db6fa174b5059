// GameKartServices: the game's answers to what the karts ask of it. The
// tutorial marks go to the player's tutorial record; the word-game objects,
// power-up sounds and race modes answer with the defaults until they exist.
#pragma once
#include "RacingEngine/GamePlay/KartGameServices.h"

class GameKartServices : public KartGameServices {
public:
    void setTutorialPlayed(TutorialID id) override;
};
