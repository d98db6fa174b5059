// MangoResources: what all mangoes share, read from "tracks" /
// "trackobjectconfig" / "mango": the radius, the fruit, background and
// burst sprites with their sizes, the background's spin, the bobbing and
// the burst's length and growth.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

struct NTTexture;

class MangoResources : public TOCommonRes {
public:
    MangoResources() = default;
    ~MangoResources() override { release(); }
    MangoResources(const MangoResources&) = delete;
    MangoResources& operator=(const MangoResources&) = delete;

    // Reads the configuration; textures load only with a texture manager,
    // and a missing configuration leaves everything 0.
    void init(TextureManager* textures) override;
    // Gives the three sprites back to the texture manager.
    void release() override;

    fx32 mRadius = 0;
    fx32 mMangoSize = 0;
    fx32 mBackgroundSize = 0;
    NTTexture* mMangoTexture = nullptr;
    NTTexture* mBackgroundTexture = nullptr;
    NTTexture* mDisappearTexture = nullptr;
    fx32 mRotateSpeed = 0;
    fx32 mBiasDistance = 0;
    fx32 mBiasSpeed = 0;
    // Read as an int32 and compared with the fx32 time since the burst, so
    // its raw value counts 1/4096 s.
    int32_t mDisappearTime = 0;
    // Growth of the burst sprite per update (not scaled by the time step).
    fx32 mEnlargeSpeed = 0;

private:
    TextureManager* mTextures = nullptr;
};
