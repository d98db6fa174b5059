// FallingObjectRes: loading and freeing the shadow model.
#include "RacingEngine/GamePlay/TrackObject/FallingObjectRes.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"

void FallingObjectRes::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    // A null root or any missing level ends the chain at null.
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "fallingobjectshadow");
    if (config == nullptr) {
        TRACE("Falling objects: no \"fallingobjectshadow\" configuration, no shadow model\n");
        return;
    }
    // On a false load no textures are read and generateDisplayList() is not called.
    if (!gLoadModelFile(config->getFileId(MemberName("model")), "Falling-object shadow", mModelImage, mModel)) return;
    const SResource* textureList = config->getResource(MemberName("textures"));
    for (int i = 0; i < mModel.getNumDisplayLists(); ++i) {
        DisplayList* list = mModel.getDisplayList(i);
        // The model is kept even without a texture manager; only its textures then stay unloaded.
        if (list != nullptr && textures != nullptr) list->loadAllTextures(textureList, textures, 0);
    }
    // Empty, so the call changes nothing.
    generateDisplayList();
}

void FallingObjectRes::release() {
    mModel.release();
    mModel = ModelData();
    mModelImage.clear();
    // shrink_to_fit also asks for the image's capacity to be given back, not only its size.
    mModelImage.shrink_to_fit();
    mBuffer = nullptr;
}
