// StaticObstacle: the static obstacle (class 23); it uses a crate
// resource of its own kind's slot.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Crate.h"

class Scene;

class StaticObstacle : public PlacedTrackObject<ECO_StaticObstacle> {
public:
    StaticObstacle(Scene* scene, CrateResources* resource) : mScene(scene), mRes(resource) {}

    Scene* mScene;
    CrateResources* mRes;  // null when made without a texture manager
};
