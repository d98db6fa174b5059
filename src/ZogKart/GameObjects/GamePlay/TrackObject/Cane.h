// Cane: the animated cane obstacle (class 41); it shares no resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class Scene;

class Cane : public PlacedTrackObject<ECO_Cane> {
public:
    explicit Cane(Scene* scene) : mScene(scene) {}

    Scene* mScene;
};
