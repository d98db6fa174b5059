// SharkResources: what all sharks share, read from "tracks" /
// "trackobjectconfig" / "shark": the turning and swimming speeds, the
// wait at the start point and the collision capsule (its radius is also
// the hit circle's); three further values are read that nothing uses.
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

class SharkResources : public TOCommonRes {
public:
    // Reads the configuration; a missing one leaves everything 0 (traced).
    void init(TextureManager* textures) override;

    fx32 mRotateSpeed = 0;
    fx32 mTurningSpeed = 0;  // degrees a second
    fx32 mSpeed = 0;         // units a second
    fx32 mIdleTime = 0;      // seconds at the start point
    fx32 mFrontLength = 0;
    fx32 mBackLength = 0;
    fx32 mRadius = 0;
    fx32 mIdleDistance = 0;
    fx32 mIdleMoveSpeed = 0;
};
