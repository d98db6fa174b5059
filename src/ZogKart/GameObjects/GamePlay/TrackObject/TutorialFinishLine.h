// TutorialFinishLine: the finish-line trigger of the tutorial tracks
// (class 45).
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class TutorialFinishLine : public PlacedTrackObject<ECO_TutorialFinishLine> {
public:
    // Its own members are read with its behaviour; there is no placement.
    Boolean init(const SResource*, TextureManager*) override { return True; }
};
