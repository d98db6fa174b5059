// JellyFishGadgetAnswer: the answer a caught jellyfish carries: its text,
// whether it is right, and its type (0 for a right answer, else the
// curriculum's wrong-answer type), which the display's catch effect shows.
#pragma once
#include <string>

struct JellyFishGadgetAnswer {
    std::string mText;
    bool mRight = false;
    int mAnswerType = 0;
};
