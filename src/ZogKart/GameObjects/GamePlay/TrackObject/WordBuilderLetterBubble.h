// WordBuilderLetterBubble: the word-part bubble of the word-builder race
// (class 39); its type shares a letter-bubble resource of its own.
#pragma once
#include <string>

#include "RacingEngine/GamePlay/TrackObject/LetterBubble.h"

class WordBuilderLetterBubble : public LetterBubble {
public:
    WordBuilderLetterBubble(Scene* scene, LetterBubbleResource* resource) : LetterBubble(scene, resource) {}
    ECollideObjectType getClass() const override { return ECO_WordBuilderLetterBubble; }

    // The bubble shows the word part that a kart bursting it carries.
    void setWord(const std::string& part) {
        mWordPart = part;
        mText = part;
    }

    std::string mWordPart;
};
