// TargetWordLetterBubble: the letter bubble of the target-word race
// (class 19); its type shares one letter-bubble resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/LetterBubble.h"

class TargetWordLetterBubble : public LetterBubble {
public:
    TargetWordLetterBubble(Scene* scene, LetterBubbleResource* resource) : LetterBubble(scene, resource) {}
    ECollideObjectType getClass() const override { return ECO_TargetWordLetterBubble; }
};
