// ProjectileResource: the "weapons" records and the model loading.
#include "ZogKart/GameObjects/PowerUp/ProjectileResource.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"

// The model is replaced by a fresh ModelData and the bytes are cleared, so get() returns null
// afterwards.
void ProjectileModel::release() {
    model.release();
    model = ModelData();
    blob.clear();
}

const SResource* ProjectileResource::record(const char* name) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* found = srChild(srChild(root, "weapons"), name);
    // A missing record is traced and returned as null.
    if (found == nullptr) TRACE("Power-up: no \"weapons\" > \"%s\" record\n", name);
    return found;
}

void ProjectileResource::LoadModel(const SResource* record, const char* key, const char* what, TextureManager* textures,
                                   ProjectileModel& out) {
    // The earlier model is released first, so a skipped or failed load never leaves the old one in
    // place.
    out.release();
    if (record == nullptr || textures == nullptr) return;
    if (!gLoadModelFile(record->getFileId(MemberName(key)), what, out.blob, out.model)) {
        // This second release drops whatever the failed load left in blob or model.
        out.release();
        return;
    }
    const SResource* textureList = record->getResource(MemberName("textures"));
    // Each non-null display list loads its textures from the record's "textures" list.
    for (int i = 0; i < out.model.getNumDisplayLists(); ++i)
        if (DisplayList* list = out.model.getDisplayList(i)) list->loadAllTextures(textureList, textures, 0);
}
