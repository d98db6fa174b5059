// What a word-builder gate's answer tester tells its race's word game: the
// kart, carrying a word part, that drove through it. The word-builder race's
// manager implements it; the testers find it through their race
// (GadgetRace::getGadgetManager), so they never depend on the manager.
#pragma once

class Car;
class WordBuilderAnswerTester;

class WordBuilderAnswerGame {
public:
    virtual ~WordBuilderAnswerGame() = default;
    virtual void processAnswer(Car* kart, WordBuilderAnswerTester* tester) = 0;
};
