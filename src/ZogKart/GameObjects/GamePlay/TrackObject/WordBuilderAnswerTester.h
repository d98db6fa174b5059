// WordBuilderAnswerTester: the answer tester of the word-builder race
// (class 40) and its type's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class WordBuilderAnswerTesterRes : public TOCommonRes {};

class WordBuilderAnswerTester : public PlacedTrackObject<ECO_WordBuilderAnswerTester> {
public:
    explicit WordBuilderAnswerTester(WordBuilderAnswerTesterRes* resource)
        : PlacedTrackObject<ECO_WordBuilderAnswerTester>(False, 1), mRes(resource) {}

    WordBuilderAnswerTesterRes* mRes;  // null when made without a texture manager
};
