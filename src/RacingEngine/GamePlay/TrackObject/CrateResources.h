// CrateResources: what crates (and, in a record of their own kind, static
// obstacles) share, read from "tracks" / "trackobjectconfig" / "crate": the
// radius, the centre height, the crate sprite, the breaking effect's frames
// and their interval, and the rebirth wait.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

struct NTTexture;

class CrateResources : public TOCommonRes {
public:
    ~CrateResources() override { release(); }

    // Reads the configuration; textures are loaded only with a texture
    // manager. A missing configuration leaves everything 0, a missing
    // "texture" no crate texture (its sprite then binds texture 0).
    void init(TextureManager* textures) override;
    // Frees the model data and gives every texture back to its manager.
    void release() override;

    // The record of objects made without a texture manager: all 0, no
    // textures.
    static CrateResources& empty();

    fx32 mRadius = 0;
    fx32 mRotateSpeed = 0;
    std::unique_ptr<uint8_t[]> mModel;  // never loaded: stays null
    fx32 mRebornTime = 0;
    // "height" raised by half the radius.
    fx32 mCenterHeight = 0;
    NTTexture* mTexture = nullptr;
    std::vector<NTTexture*> mCollectFrames;
    fx32 mCollectFrameTime = 0;

private:
    TextureManager* mTextures = nullptr;
};
