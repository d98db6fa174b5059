// CarPartRenderInfo: loading and freeing a kart part's model.
#include "RacingEngine/Display/CarPart/CarPartRenderInfo.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/DynamicObject.h"

CarPartRenderInfo::~CarPartRenderInfo() {
    // The model is released before the texture ids are cleared; mBlob, which gLoadModelFile
    // filled, goes with the object.
    mModel.release();
    mTextureIds.clear();
}

bool CarPartRenderInfo::init(const SResource* entry, TextureManager* manager, Boolean collect) {
    // A refused model returns false before anything else changes, so mTextureIds keeps what an
    // earlier init gathered.
    if (!gLoadModelFile(entry->getFileId(MemberName("model")), "Car part", mBlob, mModel)) return false;
    // Without collect, the ids from an earlier init are kept; with it, the set ends up holding
    // only this model's ids.
    if (collect) mTextureIds.clear();
    const SResource* textures = entry->getResource(MemberName("textures"));
    // An entry without textures still counts as loaded, and its lists stay untextured.
    if (textures == nullptr) return true;
    for (int k = 0; k < mModel.getNumDisplayLists(); ++k) {
        DisplayList* list = mModel.getDisplayList(k);
        if (list == nullptr) continue;
        QZK_ASSERT_MSG(manager != nullptr, "textureManager!= __null");
        list->loadAllTextures(textures, manager, 0);
        if (!collect) continue;
        for (int id : list->collectTexturesIds(textures, 0)) mTextureIds.addValue(id);
    }
    return true;
}
