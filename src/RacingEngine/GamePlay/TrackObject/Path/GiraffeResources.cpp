// GiraffeResources: the configuration, the sprite and the shadow model.
#include "RacingEngine/GamePlay/TrackObject/Path/GiraffeResources.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"

namespace {

// The label for the sprite load.
constexpr const char* kWhat = "Giraffe";
// For example, a width of 40960 (10.0) gives a circle radius of 40960 × 2457 / 4096 = 24570 (6.0).
constexpr fx32 kCircleShare = 2457;  // 0.6

// The element of the race's engine class of an array member, or the
// single value; 0 when the class is past the array.
fx32 perEngineClass(const SResource* config, const char* name) {
    // The race's engine class picks the array element. A single value answers any class, and a
    // class past the array leaves 0 and traces the member's count.
    const int index = RaceRuleBytes::engineClass();
    fx32 value = 0;
    int32_t count = 0;
    if (!srFx32Element(config, name, index, value, count))
        TRACE("Giraffe: \"%s\" holds %d values, none for engine class %d\n", name, int(count), index);
    return value;
}

}  // namespace

void GiraffeResources::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    // The shadow comes from "fallingobjectshadow", a sibling of "giraffe", so the parent node is
    // kept.
    const SResource* objects = srChild(srChild(root, "tracks"), "trackobjectconfig");
    const SResource* config = srChild(objects, "giraffe");
    if (config == nullptr) {
        TRACE("Giraffe: no \"giraffe\" configuration\n");
        return;
    }
    mTextures = textures;
    mRiseSpeed = srFx32(config, "speed");
    mTextureWidth = srFx32(config, "texturewidth");
    mTextureHeight = srFx32(config, "textureheight");
    mIntervalMultiplier = perEngineClass(config, "intervalmultiplier");
    mIdleTime = srFx32(config, "idletime");
    mTexture = ObjectTextures::load(textures, config->getFileId(MemberName("texture")), kWhat);
    // This is computed after the width is read, because the radius scales with it.
    mCircleRadius = SweptHit::mulSaturated(mTextureWidth, kCircleShare);
    const SResource* shadow = srChild(objects, "fallingobjectshadow");
    // The model's display lists need a texture manager for their textures, so without one, or
    // without the shadow entry, only the sprite and the numbers are set.
    if (textures == nullptr || shadow == nullptr) return;
    // gLoadModelFile fills both the blob and the model. When it fails, the textures are not
    // loaded.
    if (!gLoadModelFile(shadow->getFileId(MemberName("model")), "Giraffe shadow", mShadowBlob, mShadowModel)) return;
    const SResource* textureList = shadow->getResource(MemberName("textures"));
    // Each display list loads its textures from the shadow's "textures" list, and null lists are
    // skipped.
    for (int i = 0; i < mShadowModel.getNumDisplayLists(); ++i)
        if (DisplayList* list = mShadowModel.getDisplayList(i)) list->loadAllTextures(textureList, textures, 0);
}

// Resetting the model to a fresh ModelData and clearing the blob is what makes a second call, such
// as the destructor's after an explicit release, do nothing for them.
void GiraffeResources::release() {
    mShadowModel.release();
    mShadowModel = ModelData();
    mShadowBlob.clear();
    ObjectTextures::release(mTextures, mTexture);
}
