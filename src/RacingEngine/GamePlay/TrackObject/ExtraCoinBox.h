// ExtraCoinBox: the box that opens its group of extra coins (class 22)
// and its kind's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class Scene;

class ExtraCoinBoxResource : public TOCommonRes {};

class ExtraCoinBox : public PlacedTrackObject<ECO_ExtraCoinBox> {
public:
    ExtraCoinBox(Scene* scene, ExtraCoinBoxResource* resource) : mScene(scene), mRes(resource) {}

    Scene* mScene;
    ExtraCoinBoxResource* mRes;  // null when made without a texture manager
};
