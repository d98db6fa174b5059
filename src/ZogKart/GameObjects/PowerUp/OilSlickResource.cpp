// OilSlickResource: the slick's model and textures.
#include "ZogKart/GameObjects/PowerUp/OilSlickResource.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"

namespace {
// This label is passed to the model loader for its messages.
constexpr const char* kWhat = "Oil slick";
}  // namespace

// The settings are read before anything can return early, so the spin values hold even when the
// record, the texture manager or the model is missing.
void OilSlickResource::init(TextureManager* textures) {
    WeaponCommonRes::init(textures);
    const PowerUpSettings::OilSlickSettings settings = PowerUpSettings::readOilSlick();
    mSpinCount = settings.spinCount;
    mDuration = settings.duration;
    mRemainSpeed = settings.remainSpeed;
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* record = srChild(srChild(root, "weapons"), "oilslick");
    if (record == nullptr) {
        TRACE("Oil slick: no \"weapons\" > \"oilslick\" record\n");
        return;
    }
    // Without a texture manager the method returns before loading the model, so the model stays
    // with no display lists.
    if (textures == nullptr) return;
    if (!gLoadModelFile(record->getFileId(MemberName("model")), kWhat, mModelBlob, mModel)) return;
    const SResource* textureList = record->getResource(MemberName("textures"));
    // Each display list loads its textures from the record's "textures" list; empty list slots are
    // skipped.
    for (int i = 0; i < mModel.getNumDisplayLists(); ++i)
        if (DisplayList* list = mModel.getDisplayList(i)) list->loadAllTextures(textureList, textures, 0);
}

// The model's data is released before the model is reset to a default ModelData, and then the
// loaded file bytes are cleared.
void OilSlickResource::release() {
    mModel.release();
    mModel = ModelData();
    mModelBlob.clear();
}
