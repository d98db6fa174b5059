// DisplayList: creating the referenced textures of a list and preparing them
// for indexed-colour video memory, with their palette animations.
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"

namespace {

// Combination kinds that take their texture as it is.
bool takesNoBlending(int kind) { return kind == 1 || kind == 6 || kind == 17 || kind == 18; }

// Registers the palette animation of the texture entry: "updatemode" (0 when
// absent) and the palette range "range" (0 and -1, the last palette, when
// absent).
void registerPaletteAnimation(const DisplayList* list, const SResource* entry, NTTexture* texture, int index,
                              TextureManager* manager) {
    // A missing "updatemode" means mode 0, and any mode given must lie from 0 to UPDATE_NUM.
    const int mode = entry->hasMember(MemberName("updatemode")) ? entry->getInt32(MemberName("updatemode")) : 0;
    QZK_ASSERT_MSG(mode >= 0 && mode <= TextureAnimation::UPDATE_NUM,
                   "(updateMode >= 0 && updateMode <= TextureAnimation::UPDATE_NUM)");
    int start = 0, end = -1;
    if (entry->hasMember(MemberName("range"))) {
        SArray<int32_t> range = entry->getInt32Array(MemberName("range"));
        // "range" must hold exactly two values, the first and last palette.
        QZK_ASSERT_MSG(range.getLength() == 2, "2 == array.size()");
        start = range[0];
        end = range[1];
    }
    // The animation is keyed by the list, the texture and the reference's position.
    manager->registerAnimation(list, texture, index, static_cast<TextureAnimation::UpdateMode>(mode), start, end);
}

}  // namespace

void DisplayList::loadAndBlendTexture(const SResource* textures, NTTexture* base, TextureManager* manager, int palette,
                                      int, int, int) {
    if (textures == nullptr || manager == nullptr || !hasTag()) return;
    SArray<SResource*> entries = textures->getResourceArray(MemberName("texture"));
    // Walks references as forEachReferencedTexture does, but keeps the entry and the position k
    // for registration.
    for (int32_t k = 0; k < getTextureRefCount(); ++k) {
        const int64_t index = referenceTextureIndex(k);
        if (index < 0) break;
        if (index >= entries.getLength() || entries[int(index)] == nullptr) continue;
        const SResource* entry = entries[int(index)];
        // Textures are always created from name index 0 here.
        NTTexture* texture = manager->createTexture(entry, 0);
        if (texture == nullptr) {
            TRACE("Invalid texture id in display list!\n");
            QZK_ASSERT_MSG(false, "0");
        }
        // Only on the blending path does a palette past the texture's count fall back to 0:
        // palette 3 of a texture with 2 palettes uploads the whole texture. Kinds taken as they
        // are use the palette as given.
        int selected = palette;
        if (!takesNoBlending(getCombinationKind()) && base != nullptr) {
            if (!(selected < texture->getNumPalette())) selected = 0;
            texture->blendTexture();
            texture->resetFileIdForRoadFozz();
        }
        if (selected != 0) texture->uploadSpecificPaletteToVram();
        else texture->uploadToVram();
        texture->makeDisplayList();
        // Registration uses k, the position in the reference table, not the texture array index.
        if (texture->mPaletteAnimationKind != 0) registerPaletteAnimation(this, entry, texture, k, manager);
    }
}
