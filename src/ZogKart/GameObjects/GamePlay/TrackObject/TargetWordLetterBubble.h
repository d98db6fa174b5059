// TargetWordLetterBubble: the letter bubble of the target-word race
// (class 19) and the resource its type shares.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class Scene;

class LetterBubbleResource : public TOCommonRes {};

class TargetWordLetterBubble : public PlacedTrackObject<ECO_TargetWordLetterBubble> {
public:
    TargetWordLetterBubble(Scene* scene, LetterBubbleResource* resource) : mScene(scene), mRes(resource) {}

    Scene* mScene;
    LetterBubbleResource* mRes;  // null when made without a texture manager
};
