// JellyFishGadgetAnswer: the answer a caught jellyfish carries: its text,
// whether it is right, and its type (0 for a right answer, else the
// curriculum's wrong-answer type), which the display's catch effect shows.
#pragma once
#include <string>

// The kind of a caught jellyfish's word, 0 to 7: 0 for a right answer, else
// the curriculum's wrong-answer type; the display picks the word's font by it.
using ANSWER_TYPE = int;

struct JellyFishGadgetAnswer {
    std::string mText;
    bool mRight = false;
    ANSWER_TYPE mAnswerType = 0;
};
