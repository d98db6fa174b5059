// VOR_Crate: the crate (class 18) and the resource that crates and
// static obstacles share by kind. A crate is placed by its entry or, made
// in code, by an InitData record.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class CrateResources : public TOCommonRes {};

class VOR_Crate : public PlacedTrackObject<ECO_Crate> {
public:
    using ResourceType = CrateResources;

    // Placement of a crate made in code.
    struct InitData {
        fx32 mSideDistance = 0;
        fx32 mForwardDistance = 0;
        int32_t mUnused = 0;
        fx32 mWorldX = 0;
        fx32 mWorldY = 0;
        fx32 mWorldZ = 0;
        int32_t mTrackSectionIndex = 0;
        uint8_t mUseWorldHeight = 0;
    };

    explicit VOR_Crate(CrateResources* resource) : mRes(resource) {}
    using PlacedTrackObject::init;
    // x and z from the world values, y the world y unless the flag is 0,
    // then the ground height at the record's distances of its section,
    // which must lie on the track; filed in its section's sub-space.
    Boolean init(const InitData& data, TextureManager* textures);

    CrateResources* mRes;  // null when made without a texture manager
};
