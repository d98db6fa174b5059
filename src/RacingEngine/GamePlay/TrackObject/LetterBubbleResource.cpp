// LetterBubbleResource: reading the configuration and the textures.
#include "RacingEngine/GamePlay/TrackObject/LetterBubbleResource.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/ArcFileManager.h"

namespace {

// A texture of the archive; a member naming no file of the archive is
// traced and leaves none.
NTTexture* loadTexture(TextureManager* textures, FileId id) {
    if (textures == nullptr || !id.isValid()) return nullptr;
    if (ArcFileManager::size(id) <= 0) {
        TRACE("Letter bubble: texture file %d is not in the archive\n", int(id));
        return nullptr;
    }
    return textures->createTexture(id, nullptr, 0);
}

void releaseTexture(TextureManager* textures, NTTexture*& texture) {
    if (texture != nullptr && textures != nullptr) textures->releaseTexture(texture->getFileId());
    texture = nullptr;
}

}  // namespace

void LetterBubbleResource::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "letterbubble");
    if (config == nullptr) {
        TRACE("Letter bubble: no \"letterbubble\" configuration\n");
        return;
    }
    mTextures = textures;
    mSize = srFx32(config, "size");
    mRadius = srFx32(config, "radius");
    mLetterTexture = loadTexture(textures, config->getFileId(MemberName("lettertexture")));
    mUpperLetterTexture = loadTexture(textures, config->getFileId(MemberName("upperlettertexture")));
    mDoubleLetterTexture = loadTexture(textures, config->getFileId(MemberName("doublelettertexture")));
    mRebornTime = srFx32(config, "reborntime");
    mMoveHeight = srFx32(config, "moveheight");
    mMoveSpeed = srFx32(config, "movespeed");
    // The frames as a file-id list, or as a plain file-id array.
    SArray<FileId> frames = config->getFileIdList(MemberName("collectvfx"));
    if (frames.getLength() == 0) frames = config->getFileIdArray(MemberName("collectvfx"));
    for (int i = 0; i < frames.getLength(); ++i)
        if (NTTexture* frame = loadTexture(textures, frames[i])) mCollectFrames.push_back(frame);
    mCollectFrameTime = srFx32(config, "collecteffectintervaltime");
}

void LetterBubbleResource::release() {
    releaseTexture(mTextures, mLetterTexture);
    releaseTexture(mTextures, mUpperLetterTexture);
    releaseTexture(mTextures, mDoubleLetterTexture);
    for (NTTexture*& frame : mCollectFrames) releaseTexture(mTextures, frame);
    mCollectFrames.clear();
}

int LetterBubbleResource::getDoubleLetterIndexInTex(const std::string& text) {
    static const char* const kGroups[] = {"sh", "th", "oi", "ou", "ow", "ar", "ir", "or", "ur"};
    for (int i = 0; i < 9; ++i)
        if (text == kGroups[i]) return i;
    return -1;
}
