// SlidingCrateResources: what all sliding crates share, from "tracks" /
// "trackobjectconfig" / "slidingcrate": the height offset, and the model
// and footprint of the first element of its "slidingcrates" array.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/Path/PathBoxResource.h"

class SlidingCrateResources : public PathBoxResource {
public:
    // Reads the node; without it, or with an empty array, the footprint is
    // empty (traced).
    void init(TextureManager* textures) override;
    void release() override { releaseModel(); }

    fx32 mHeightOffset = 0;
};
