// ExtraCoinBoxResource: what all coin boxes share, read from "tracks" /
// "trackobjectconfig" / "coinchest": the radius, spin and respawn wait,
// the height above the placement, the box model with its textures, and
// the opening animation's frames, frame time and sprite size.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

struct NTTexture;

class ExtraCoinBoxResource : public TOCommonRes {
public:
    ExtraCoinBoxResource() = default;
    ~ExtraCoinBoxResource() override { release(); }
    ExtraCoinBoxResource(const ExtraCoinBoxResource&) = delete;
    ExtraCoinBoxResource& operator=(const ExtraCoinBoxResource&) = delete;

    // Reads the configuration, the model and the frames. A model that
    // cannot be read is traced and leaves no box to draw; without a
    // texture manager nothing is loaded; a missing configuration leaves
    // everything 0.
    void init(TextureManager* textures) override;
    // Releases the model's lists and frees it; gives the frames back.
    void release() override;

    fx32 mRadius = 0;
    fx32 mRotateSpeed = 0;
    fx32 mRespawnTime = 0;
    fx32 mHeight = 0;
    ModelData mModel;
    std::vector<NTTexture*> mCollectFrames;
    fx32 mCollectFrameTime = 0;
    fx32 mEffectRadius = 0;

private:
    std::vector<uint8_t> mModelBlob;
    TextureManager* mTextures = nullptr;
};
