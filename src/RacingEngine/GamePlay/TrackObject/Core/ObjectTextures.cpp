// ObjectTextures: loading and giving back the objects' sprite textures.
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/ArcFileManager.h"

namespace ObjectTextures {

// The manager and the id are checked first, then the file's size in the archive, so createTexture
// is only reached for a file the archive holds with a positive size.
NTTexture* load(TextureManager* textures, int fileId, const char* what) {
    const FileId id(fileId);
    if (textures == nullptr || !id.isValid()) return nullptr;
    if (ArcFileManager::size(id) <= 0) {
        TRACE("%s: texture file %d is not in the archive\n", what, fileId);
        return nullptr;
    }
    return textures->createTexture(fileId, nullptr, 0);
}

void loadFrames(TextureManager* textures, const SResource* config, const char* name, const char* what,
                std::vector<NTTexture*>& frames) {
    if (config == nullptr) return;
    // A file-id list is tried first. When it comes back empty, the same member is read again as a
    // plain file-id array.
    SArray<FileId> ids = config->getFileIdList(MemberName(name));
    if (ids.getLength() == 0) ids = config->getFileIdArray(MemberName(name));
    // Failed loads are skipped without leaving a gap, so the i-th listed id is not always frame i.
    for (int i = 0; i < ids.getLength(); ++i)
        if (NTTexture* frame = load(textures, int(ids[i]), what)) frames.push_back(frame);
}

// The pointer is nulled even without a manager, so a second release does nothing.
void release(TextureManager* textures, NTTexture*& texture) {
    if (texture != nullptr && textures != nullptr) textures->releaseTexture(texture->getFileId());
    texture = nullptr;
}

void releaseFrames(TextureManager* textures, std::vector<NTTexture*>& frames) {
    for (NTTexture*& frame : frames) release(textures, frame);
    frames.clear();
}

// Callers can pass an animation frame that has run past the end; for example, index 3 with 3
// frames gives 0 instead of reading outside the list.
unsigned frameGlName(const std::vector<NTTexture*>& frames, int index) {
    if (index < 0 || index >= static_cast<int>(frames.size())) return 0;
    return glName(frames[static_cast<size_t>(index)]);
}

unsigned glName(const NTTexture* texture) { return texture != nullptr ? texture->glName() : 0; }

}  // namespace ObjectTextures
