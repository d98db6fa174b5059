// The word-builder race's display as its word game sees it: beside the
// flight of a collected word part (what the bubbles ask of it), the two
// gate answers it shows over the answer testers and the effect of an
// answer. The game's display implements it; the word game finds it as the
// registered race's display.
#pragma once
#include <string>

#include "ZogKart/GameObjects/GamePlay/Gadget/WordPartHud.h"

// How the gate answers are shown: 0 on level 1, 1 on level 2, 2 above.
enum WordBuilderAnswerType : int { WBAT_LEVEL_1 = 0, WBAT_LEVEL_2 = 1, WBAT_HIGHER = 2 };

class WordBuilderHud : public WordPartHud {
public:
    // The answers of the testers on the track's left and right, the word
    // part collected and how they are shown.
    virtual void setWordAnswer(const std::string& leftAnswer, const std::string& rightAnswer, const std::string& word,
                               WordBuilderAnswerType type) = 0;
    virtual void showWordBuilderGateAnswer(bool show) = 0;
    // onLeft 1 for the answer on the left of the screen, 0 on the right;
    // right 1 for a right answer, 0 for a wrong one.
    virtual void startWordAnsweringEffect(int onLeft, int right) = 0;

    // The registered race's display as a word-builder display; null
    // without a race, a display, or when it is not one.
    static WordBuilderHud* current();
};
