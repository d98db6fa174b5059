// CoinResource: what all coins of one kind share (coins and extra coins
// keep one each): the radius, the coin sprite, the collect animation's
// frames and frame time, read from "tracks" / "trackobjectconfig" /
// "coin", and the player's coin bank, looked up when it is made.
#pragma once
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

class CoinMan;
struct NTTexture;

class CoinResource : public TOCommonRes {
public:
    // Takes the coin bank from the registered game services (null when the
    // profile has none).
    CoinResource();
    ~CoinResource() override { release(); }
    CoinResource(const CoinResource&) = delete;
    CoinResource& operator=(const CoinResource&) = delete;

    // Reads the configuration; textures load only with a texture manager,
    // and a missing configuration leaves everything 0.
    void init(TextureManager* textures) override;
    // Gives the sprite and the frames back to the texture manager.
    void release() override;

    fx32 mRadius = 0;
    NTTexture* mTexture = nullptr;
    CoinMan* mCoinMan = nullptr;
    std::vector<NTTexture*> mCollectFrames;
    fx32 mCollectFrameTime = 0;

private:
    TextureManager* mTextures = nullptr;
};
