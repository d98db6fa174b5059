// What a jellyfish tells its race's word game: that it exists, that a kart
// caught it (its answer is then drawn) and that the kart kept its answer.
// The jellyfish race's manager implements it; the jellyfish find it through
// their race (GadgetRace::getGadgetManager), so they never depend on the
// manager.
#pragma once

class Car;
class JellyFish;
struct JellyFishGadgetAnswer;

class JellyFishGame {
public:
    virtual ~JellyFishGame() = default;
    virtual void registerJellyFish(JellyFish* jellyFish) = 0;
    // Fills a just-caught jellyfish's answer; advance moves the curriculum
    // on after a right answer (the player's catches only).
    virtual void generateAnswerForOneJellyFish(JellyFishGadgetAnswer& answer, bool advance) = 0;
    // The kart keeps the jellyfish's answer.
    virtual void processAnswer(Car* kart, JellyFish* jellyFish) = 0;
};
