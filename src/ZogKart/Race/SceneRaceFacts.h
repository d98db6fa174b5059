// SceneRaceFacts: the curriculum's race facts answered from the current race
// scene (gScene), its race and the race settings. The game's race scene
// installs one while its race exists and withdraws it at tear-down.
#pragma once
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"

class SceneRaceFacts : public RaceFacts {
public:
    bool hasRace() const override;
    bool isRaceOver() const override;
    int trackId() const override;
    int playerDriverType() const override;
    bool playerHoldsPowerUp() const override;
    // The player's kart's count of right jellyfish answers; 0 without one.
    int playerJellyFishRightAnswerNum() const override;
    // The word-builder race's current reward kind; 0 (the power-up) in
    // any other race.
    int wordBuilderRewardKind() const override;
};
