// MangoResources: the configuration and the sprites.
#include "RacingEngine/GamePlay/TrackObject/MangoResources.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"

namespace {
// The label passed with each of the three sprite loads.
constexpr const char* kWhatInMangoResources = "Mango";
}  // namespace

void MangoResources::init(TextureManager* textures) {
    // Without a resource system the root is null, and the chained lookups below then end in a null
    // configuration and the early return.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "mango");
    if (config == nullptr) {
        TRACE("Mango: no \"mango\" configuration\n");
        return;
    }
    // The manager is stored before anything loads, so release later returns each sprite to the
    // manager that loaded it; a missing configuration leaves it null.
    mTextures = textures;
    // The three file ids are read first; the sprites are loaded from them only after all the
    // numbers are set.
    const int mango = config->getFileId(MemberName("mango"));
    const int background = config->getFileId(MemberName("background"));
    const int disappear = config->getFileId(MemberName("disappear"));
    mMangoSize = srFx32(config, "mangosize");
    mBackgroundSize = srFx32(config, "backgroundsize");
    mRadius = srFx32(config, "radius");
    mRotateSpeed = srFx32(config, "rotatespeed");
    mBiasDistance = srFx32(config, "yaxisbiasdistance");
    mBiasSpeed = srFx32(config, "biasspeed");
    mDisappearTime = srInt32(config, "disappeartime");
    mEnlargeSpeed = srFx32(config, "enlargespeed");
    mMangoTexture = ObjectTextures::load(textures, mango, kWhatInMangoResources);
    mBackgroundTexture = ObjectTextures::load(textures, background, kWhatInMangoResources);
    mDisappearTexture = ObjectTextures::load(textures, disappear, kWhatInMangoResources);
}

// The destructor also calls this, so it can run without init, while all three pointers and the
// manager still hold their null defaults.
void MangoResources::release() {
    ObjectTextures::release(mTextures, mMangoTexture);
    ObjectTextures::release(mTextures, mBackgroundTexture);
    ObjectTextures::release(mTextures, mDisappearTexture);
}
