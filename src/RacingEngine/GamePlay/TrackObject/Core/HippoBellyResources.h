// HippoBellyResources: the tuning values that all hippo bellies share, read
// once from the global configuration's "Module.TrackObject" section. The
// belly itself uses only the collide radius; the kart's hippo-jump state
// reads the rest.
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

class HippoBellyResources : public TOCommonRes {
public:
    // Reads the four "HippoBelly_" properties; a missing one repeats the
    // value read before it (0 for the first). The texture manager is not used.
    void init(TextureManager*) override;

    fx32 mJumpHeight = 0;
    fx32 mCollideRadius = 0;
    fx32 mJumpSpeed = 0;
    fx32 mRotateSpeed = 0;
};
