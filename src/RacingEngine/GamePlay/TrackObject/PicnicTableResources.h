// PicnicTableResources: what picnic tables share, read from "tracks" /
// "trackobjectconfig" / "picnictable": the collision sphere's radius and
// height, the slow-down factor, the sprite's size and texture, and two
// effect nodes of the configuration root that are kept for effects.
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

class SResource;
struct NTTexture;

class PicnicTableResources : public TOCommonRes {
public:
    ~PicnicTableResources() override { release(); }

    // Reads the configuration; the texture is loaded only with a texture
    // manager. A missing configuration leaves everything 0; an effect
    // array too short for its element leaves that node null.
    void init(TextureManager* textures) override;
    // Gives the texture back to its manager when one was made.
    void release() override;

    // The record of tables made without a texture manager: all 0, no
    // texture.
    static PicnicTableResources& empty();

    fx32 mRadius = 0;
    fx32 mSlowDownPercent = 0;
    fx32 mSize = 0;
    NTTexture* mTexture = nullptr;
    const SResource* mPatchEffect = nullptr;
    const SResource* mSmokeEffect = nullptr;
    fx32 mHeight = 0;

private:
    TextureManager* mTextures = nullptr;
};
