// The full-screen lightning overlay of a kart struck by the lightning
// power-up. The heads-up display owns one and drives it while the player's
// kart is struck. So far it loads no pictures and draws nothing; the
// strike animation belongs to the lightning power-up.
#pragma once
#include "General/Math/FxTypes.h"

class TextureManager;

class LightningStrike {
public:
    explicit LightningStrike(TextureManager* tm) : mTextureManager(tm) {}
    virtual ~LightningStrike() = default;
    LightningStrike(const LightningStrike&) = delete;
    LightningStrike& operator=(const LightningStrike&) = delete;

    virtual void Update(fx32) {}
    virtual void Render() {}

    TextureManager* textureManager() const { return mTextureManager; }

private:
    TextureManager* mTextureManager;
};
