// LetterBubbleResource: reading the configuration and the textures.
#include "RacingEngine/GamePlay/TrackObject/LetterBubbleResource.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"

namespace {
constexpr const char* kWhat = "Letter bubble";
}  // namespace

void LetterBubbleResource::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    // The settings are found under the root's "tracks", then "trackobjectconfig", then
    // "letterbubble".
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "letterbubble");
    if (config == nullptr) {
        TRACE("Letter bubble: no \"letterbubble\" configuration\n");
        // With no configuration, every value keeps its previous setting, and mTextures is not
        // replaced.
        return;
    }
    // The manager is stored so that release() gives each texture back to the same manager that
    // loaded it.
    mTextures = textures;
    mSize = srFx32(config, "size");
    mRadius = srFx32(config, "radius");
    mLetterTexture = ObjectTextures::load(textures, config->getFileId(MemberName("lettertexture")), kWhat);
    mUpperLetterTexture = ObjectTextures::load(textures, config->getFileId(MemberName("upperlettertexture")), kWhat);
    mDoubleLetterTexture = ObjectTextures::load(textures, config->getFileId(MemberName("doublelettertexture")), kWhat);
    mRebornTime = srFx32(config, "reborntime");
    mMoveHeight = srFx32(config, "moveheight");
    mMoveSpeed = srFx32(config, "movespeed");
    ObjectTextures::loadFrames(textures, config, "collectvfx", kWhat, mCollectFrames);
    mCollectFrameTime = srFx32(config, "collecteffectintervaltime");
}

void LetterBubbleResource::release() {
    ObjectTextures::release(mTextures, mLetterTexture);
    ObjectTextures::release(mTextures, mUpperLetterTexture);
    ObjectTextures::release(mTextures, mDoubleLetterTexture);
    // The three sheets and the burst frames are all given back; none is released anywhere else in
    // the code shown.
    ObjectTextures::releaseFrames(mTextures, mCollectFrames);
}

int LetterBubbleResource::getDoubleLetterIndexInTex(const std::string& text) {
    // A group's position in this list is its cell on the double-letter sheet, read row by row
    // across 8 columns.
    static const char* const kGroups[] = {"sh", "th", "oi", "ou", "ow", "ar", "ir", "or", "ur"};
    for (int i = 0; i < 9; ++i)
        if (text == kGroups[i]) return i;
    // Text that matches no group gives −1, and GetTextureUV has a separate rectangle for that
    // case.
    return -1;
}
