// CoinResource: the coin bank, the configuration and the textures.
#include "RacingEngine/GamePlay/TrackObject/CoinResource.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"

namespace {
// The name carried by the traces of failed texture loads.
constexpr const char* kWhat = "Coin";
}  // namespace

// The coin bank is fixed at construction. A resource made while the services hold none keeps null,
// and its coins are never paid.
CoinResource::CoinResource() : mCoinMan(KartGameServices::get().getCoinMan()) {}

// Without a "coin" entry, mTextures also stays null, so release has nothing to give back.
void CoinResource::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "coin");
    if (config == nullptr) {
        TRACE("Coin: no \"coin\" configuration\n");
        return;
    }
    // Keeping the manager lets release return the textures to the same manager that created them.
    mTextures = textures;
    mRadius = srFx32(config, "radius");
    mTexture = ObjectTextures::load(textures, config->getFileId(MemberName("texture")), kWhat);
    // Frames whose files are missing are left out, so the animation can have fewer frames than
    // "collectvfx" lists.
    ObjectTextures::loadFrames(textures, config, "collectvfx", kWhat, mCollectFrames);
    mCollectFrameTime = srFx32(config, "collecteffectintervaltime");
}

// Both calls null what they release and empty the frame list, so the destructor's repeat call
// finds nothing left.
void CoinResource::release() {
    ObjectTextures::release(mTextures, mTexture);
    ObjectTextures::releaseFrames(mTextures, mCollectFrames);
}
