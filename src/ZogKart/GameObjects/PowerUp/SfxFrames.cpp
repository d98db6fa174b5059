// The effects' frames from the resource tree.
#include "ZogKart/GameObjects/PowerUp/SfxFrames.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"

namespace SfxFrames {

// Frames are appended and never cleared, so loading twice doubles the list. A texture that fails
// to load is skipped after the assertion.
void load(TextureManager* textures, const char* name, std::vector<NTTexture*>& frames) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* sfx = srChild(root, "sfx");
    if (textures == nullptr || sfx == nullptr || !sfx->hasMember(MemberName(name))) return;
    const SArray<FileId> files = sfx->getFileIdArray(MemberName(name));
    for (int i = 0; i < files.getLength(); ++i) {
        NTTexture* tex = textures->createTexture(static_cast<int32_t>(files[i]), nullptr, 0);
        QZK_ASSERT_MSG(tex != nullptr, "tex != __null");
        if (tex != nullptr) frames.push_back(tex);
    }
}

unsigned glName(const std::vector<NTTexture*>& frames, int index) {
    if (frames.empty()) return 0;
    // An out-of-range index falls back to frame 0. Example: 5 frames with index 7 or −1 both give
    // frame 0.
    const size_t i = index >= 0 && size_t(index) < frames.size() ? size_t(index) : 0;
    return frames[i]->glName();
}

}  // namespace SfxFrames
