// AIPathCrocodilesResources: what all crocodiles share, read from "tracks"
// / "trackobjectconfig" / "aipathcrocodiles": the turning and walking
// speeds and the collision capsule (its radius is also the hit circle's).
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

class AIPathCrocodilesResources : public TOCommonRes {
public:
    // Reads the configuration; a missing one leaves everything 0 (traced).
    void init(TextureManager* textures) override;

    fx32 mTurningSpeed = 0;  // degrees a second
    fx32 mSpeed = 0;         // units a second
    fx32 mFrontLength = 0;
    fx32 mBackLength = 0;
    fx32 mRadius = 0;
};
