// Race facts set directly by the tests.
#pragma once
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"

namespace curriculum_test {

// Each override returns its public field, so a test sets, say, race.track before the code reads
// it; by default a race exists and is not over.
struct FakeRaceFacts : RaceFacts {
    bool race = true;
    bool over = false;
    int track = 0;
    int driver = 0;
    bool powerUp = false;
    int jellyfish = 0;
    int reward = 0;

    bool hasRace() const override { return race; }
    bool isRaceOver() const override { return over; }
    int trackId() const override { return track; }
    int playerDriverType() const override { return driver; }
    bool playerHoldsPowerUp() const override { return powerUp; }
    int playerJellyFishRightAnswerNum() const override { return jellyfish; }
    int wordBuilderRewardKind() const override { return reward; }
};

}  // namespace curriculum_test
