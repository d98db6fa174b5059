// VendorCartResource: what all vendor carts share, from "tracks" /
// "trackobjectconfig" / "vendorcart": the cart model and its footprint.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/Path/PathBoxResource.h"

class VendorCartResource : public PathBoxResource {
public:
    // Reads the node; without it the footprint is empty (traced).
    void init(TextureManager* textures) override;
    // The model stays until the resource is deleted.
    void release() override {}
};
