// CrateResources: reading the configuration and the textures.
#include "RacingEngine/GamePlay/TrackObject/CrateResources.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"

namespace {

constexpr const char* kKind = "Crate";

}  // namespace

// One record for the process, made on first call; its members start at their defaults, and nothing
// in this file calls init() on it.
CrateResources& CrateResources::empty() {
    static CrateResources none;
    return none;
}

void CrateResources::init(TextureManager* textures) {
    // Without a loaded resource set the root is null, and that null goes down the same srChild
    // chain as any other root, ending at the trace below.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "crate");
    if (config == nullptr) {
        TRACE("Crate: no \"crate\" configuration\n");
        return;
    }
    // Recorded only once a configuration is found; release() gives the sprite and the frames back
    // through this manager.
    mTextures = textures;
    mRadius = srFx32(config, "radius");
    mRotateSpeed = srFx32(config, "rotatespeed");
    mModel.reset();
    // The wait before a broken crate comes back; like every value here, a missing member reads 0.
    mRebornTime = srFx32(config, "reborntime");
    // Half the radius through a float product, truncated toward zero.
    mCenterHeight = srFx32(config, "height") + static_cast<fx32>(static_cast<float>(mRadius) * 0.5f);
    mTexture = ObjectTextures::load(textures, config->getFileId(MemberName("texture")), kKind);
    // The breaking effect's frames go into mCollectFrames, with the same manager and kind name as
    // the sprite.
    ObjectTextures::loadFrames(textures, config, "collectvfx", kKind, mCollectFrames);
    mCollectFrameTime = srFx32(config, "collecteffectintervaltime");
}

// The destructor calls this too, so it also runs for the empty record, whose manager is still
// null.
void CrateResources::release() {
    mModel.reset();
    ObjectTextures::release(mTextures, mTexture);
    ObjectTextures::releaseFrames(mTextures, mCollectFrames);
}
