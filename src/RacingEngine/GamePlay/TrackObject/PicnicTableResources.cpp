// PicnicTableResources: reading the configuration and the texture.
#include "RacingEngine/GamePlay/TrackObject/PicnicTableResources.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"

namespace {

// Element index of the resource array at root / group / array, null when
// any step is missing or the array is shorter.
const SResource* effectNode(const SResource* root, const char* group, const char* array, int index) {
    // The effect group is looked up under the root's "sfx" child; a missing group gives null
    // without a trace.
    const SResource* node = srChild(srChild(root, "sfx"), group);
    if (node == nullptr) return nullptr;
    SArray<SResource*> items = node->getResourceArray(MemberName(array));
    // Indices start at 0, so asking for element 8 needs an array of at least 9 elements; a shorter
    // array is traced and gives null.
    if (index >= items.getLength()) {
        TRACE("Picnic table: sfx/%s/%s has %d elements, no element %d\n", group, array, int(items.getLength()), index);
        return nullptr;
    }
    return items[index];
}

}  // namespace

PicnicTableResources& PicnicTableResources::empty() {
    // A function-local static made on first use, with every field at its default of 0 or null.
    static PicnicTableResources none;
    return none;
}

void PicnicTableResources::init(TextureManager* textures) {
    // The root is null when no resources are loaded, and the configuration lookup then finds
    // nothing.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "picnictable");
    // A missing configuration returns before the manager is stored, so release() later has neither
    // a manager nor a texture to give back.
    if (config == nullptr) {
        TRACE("Picnic table: no \"picnictable\" configuration\n");
        return;
    }
    // The manager is kept so release() can return the texture to the manager that loaded it.
    mTextures = textures;
    mRadius = srFx32(config, "radius");
    mSlowDownPercent = srFx32(config, "slowdownpercent");
    mSize = srFx32(config, "size");
    mTexture = ObjectTextures::load(textures, config->getFileId(MemberName("textures")), "Picnic table");
    // A texture that did load is uploaded to video memory at once.
    if (mTexture != nullptr) mTexture->uploadToVram();
    // Only the nodes are kept, element 8 of the patch array and element 1 of the smoke array; they
    // are not read here.
    mPatchEffect = effectNode(root, "patch", "patcharray", 8);
    mSmokeEffect = effectNode(root, "smoke", "smokearray", 1);
    mHeight = srFx32(config, "height");
}

// Called by the destructor as well, and passes the stored manager together with the texture.
void PicnicTableResources::release() { ObjectTextures::release(mTextures, mTexture); }
