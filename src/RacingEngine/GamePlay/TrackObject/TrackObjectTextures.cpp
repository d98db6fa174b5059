// The textures a kind of track object shares.
#include "RacingEngine/GamePlay/TrackObject/TrackObjectTextures.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/ArcFileManager.h"

namespace TrackObjectTextures {

NTTexture* load(TextureManager* textures, FileId id, const char* kind) {
    // An invalid id is dropped before the archive is asked, so it leaves no trace.
    if (textures == nullptr || !id.isValid()) return nullptr;
    // A size of zero or less counts as missing. The trace names the kind and prints the id as a
    // number.
    if (ArcFileManager::size(id) <= 0) {
        TRACE("%s: texture file %d is not in the archive\n", kind, int(id));
        return nullptr;
    }
    return textures->createTexture(id, nullptr, 0);
}

void loadFrames(TextureManager* textures, const SResource* config, const char* member, const char* kind,
                std::vector<NTTexture*>& frames) {
    if (config == nullptr) return;
    SArray<FileId> ids = config->getFileIdList(MemberName(member));
    // The member is read as a file-id list first. Only an empty result falls back to a plain
    // array, so a list with entries wins.
    if (ids.getLength() == 0) ids = config->getFileIdArray(MemberName(member));
    for (int i = 0; i < ids.getLength(); ++i)
        if (NTTexture* frame = load(textures, ids[i], kind)) frames.push_back(frame);
}

void release(TextureManager* textures, NTTexture*& texture) {
    // The texture is given back by its file id, not by its pointer.
    if (texture != nullptr && textures != nullptr) textures->releaseTexture(texture->getFileId());
    // The pointer is cleared even without a manager, so a second call does nothing.
    texture = nullptr;
}

void releaseFrames(TextureManager* textures, std::vector<NTTexture*>& frames) {
    for (NTTexture*& frame : frames) release(textures, frame);
    frames.clear();
}

}  // namespace TrackObjectTextures
