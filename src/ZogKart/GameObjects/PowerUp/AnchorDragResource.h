// AnchorDragResource: what every anchor of a race shares: flight time
// 10.0 s (from "PowerupSettings.AnchorDrag", which also sets the drag's
// length and speed factor for every kart), hit radius 2.0, speed 70.0 a
// second, model height 1.0, and five anchor models of "weapons" >
// "anchordrag": the default one and one each for four drivers. Each kart
// renderer keeps one of its own as the anchor it hangs from a dragged kart.
#pragma once
#include "RacingEngine/Car/Driver/CarDriverInfo.h"
#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"
#include "ZogKart/GameObjects/PowerUp/ProjectileResource.h"

class AnchorDragResource : public ProjectileResource, public CarAnchorLook {
public:
    enum Model { MODEL_DEFAULT, MODEL_HEMLUND, MODEL_GRIVELOT, MODEL_MORVA, MODEL_TELLOWARP, MODEL_COUNT };

    AnchorDragResource() : ProjectileResource(40960, 8192, 286720, 4096) {}

    void init(TextureManager* textures) override;
    void release() override;
    // Driver 0 Hemlund's, 2 Tellowarp's, 4 Grivelot's, 6 Morva's, every
    // other driver the default anchor; null when that model did not load.
    const ModelData* GetModel(CarDriverInfo::DriverType type) const override;
    const ModelData* getModel(Model which) const { return mModels[which].get(); }

    ProjectileModel mModels[MODEL_COUNT];
};
