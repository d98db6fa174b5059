// WordBuilderLetterBubble: the word-part bubble of the word-builder race
// (class 39); it keeps a letter-bubble resource of its own type's slot.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TargetWordLetterBubble.h"

class Scene;

class WordBuilderLetterBubble : public PlacedTrackObject<ECO_WordBuilderLetterBubble> {
public:
    WordBuilderLetterBubble(Scene* scene, LetterBubbleResource* resource) : mScene(scene), mRes(resource) {}

    Scene* mScene;
    LetterBubbleResource* mRes;  // null when made without a texture manager
};
