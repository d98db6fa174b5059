// GiraffeResources: what all giraffes share, read from "tracks" /
// "trackobjectconfig" / "giraffe": the rise speed, the collision circle
// (0.6 of the sprite width), the time up, the wait factor of the race's
// engine class, the sprite and its size (its height is also the distance
// travelled), and the shadow model shared with the falling objects
// ("fallingobjectshadow" / "model"), loaded but never drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

struct NTTexture;

class GiraffeResources : public TOCommonRes {
public:
    GiraffeResources() = default;
    ~GiraffeResources() override { release(); }
    GiraffeResources(const GiraffeResources&) = delete;
    GiraffeResources& operator=(const GiraffeResources&) = delete;

    // Reads the configuration, the sprite and the shadow model; textures
    // and the model load only with a texture manager; a missing
    // configuration leaves everything 0.
    void init(TextureManager* textures) override;
    // Releases the shadow model and the sprite (a second call does nothing).
    void release() override;
    void generateDisplayList() {}

    fx32 mRiseSpeed = 0;
    fx32 mCircleRadius = 0;
    fx32 mIdleTime = 0;
    fx32 mIntervalMultiplier = 0;
    NTTexture* mTexture = nullptr;
    fx32 mTextureWidth = 0;
    fx32 mTextureHeight = 0;
    ModelData mShadowModel;

private:
    std::vector<uint8_t> mShadowBlob;
    TextureManager* mTextures = nullptr;
};
