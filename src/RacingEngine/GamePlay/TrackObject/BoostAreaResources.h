// BoostAreaResources: what all boost pads of a race share: the boost
// duration ("boosttime") and the pad model with its textures, from
// "tracks" > "trackobjectconfig" > "boostarea".
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

class SResource;

class BoostAreaResources : public TOCommonRes {
public:
    BoostAreaResources() = default;
    ~BoostAreaResources() override;
    BoostAreaResources(const BoostAreaResources&) = delete;
    BoostAreaResources& operator=(const BoostAreaResources&) = delete;

    // Loads the model and its textures and reads the boost duration. A
    // model that cannot be read is traced and leaves no pad to draw;
    // without a texture manager no list is loaded.
    void init(TextureManager* textures) override;
    // Releases the model's lists and frees the model.
    void release() override;
    void generateDisplayList() {}

    fx32 mBoostTime = 0;
    ModelData mModel;

private:
    std::vector<uint8_t> mBlob;
};
