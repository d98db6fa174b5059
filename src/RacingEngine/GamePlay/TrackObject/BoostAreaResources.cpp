// BoostAreaResources: loading and releasing the pad model.
#include "RacingEngine/GamePlay/TrackObject/BoostAreaResources.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"

// Calling release here frees the model and the blob even when the owner never called release.
BoostAreaResources::~BoostAreaResources() { release(); }

void BoostAreaResources::init(TextureManager* textures) {
    // A null root goes into the lookup chain when no resources are loaded; the null check on
    // config below decides what happens.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "boostarea");
    mBoostTime = srFx32(config, "boosttime");
    // Returning here leaves mModel empty, so there is no pad model to draw.
    if (config == nullptr) {
        TRACE("Boost area: no \"boostarea\" configuration, no pad model\n");
        return;
    }
    // The loader fills mBlob and mModel. A failed load returns before any texture is touched.
    if (!gLoadModelFile(config->getFileId(MemberName("model")), "Boost area", mBlob, mModel)) return;
    const SResource* textureList = config->getResource(MemberName("textures"));
    // Null lists are skipped. The check for the texture manager sits inside the loop, so each list
    // is traced on its own when the manager is missing.
    for (int i = 0; i < mModel.getNumDisplayLists(); ++i) {
        DisplayList* list = mModel.getDisplayList(i);
        if (list == nullptr) continue;
        if (textures == nullptr) {
            TRACE("Boost area: tm!= 0, pad list %d not loaded\n", i);
            continue;
        }
        list->loadAllTextures(textureList, textures, 0);
    }
}

// Assigning a fresh ModelData after releasing the lists leaves no old list pointers behind. The
// destructor runs this again, where it finds the model already reset and the blob empty.
void BoostAreaResources::release() {
    mModel.release();
    mModel = ModelData();
    mBlob.clear();
}
