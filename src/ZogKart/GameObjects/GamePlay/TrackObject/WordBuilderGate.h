// WordBuilderGate: the shortcut gate of the word-builder race (class
// 38), with a track position of its own; 0 closed to 4 closing.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class WordBuilderGateRes : public TOCommonRes {};

class WordBuilderGate : public PlacedTrackObject<ECO_WordBuilderGate> {
public:
    explicit WordBuilderGate(WordBuilderGateRes* resource)
        : PlacedTrackObject<ECO_WordBuilderGate>(True, 1), mRes(resource) {}

    WordBuilderGateRes* mRes;  // null when made without a texture manager
};
