// PathBoxResource: the footprint corners and the model.
#include "RacingEngine/GamePlay/TrackObject/Path/PathBoxResource.h"

#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"

// Integer division halves each side, so the corners lie symmetric about the origin. For example,
// width 4096 (1.0) and length 8192 (2.0) give w = 2048 and l = 4096, corners (±4096, 0, ±2048) and
// a bounding size of 8192.
void PathBoxResource::setFootprint(fx32 width, fx32 length) {
    const fx32 w = width / 2, l = length / 2;
    mCorners[0] = Vector3Fx(-l, 0, -w);
    mCorners[1] = Vector3Fx(l, 0, -w);
    mCorners[2] = Vector3Fx(l, 0, w);
    mCorners[3] = Vector3Fx(-l, 0, w);
    mBoundingSize = width > length ? width : length;
}

void PathBoxResource::readBox(const SResource* node, TextureManager* textures, const char* what) {
    // The footprint is written before the null test, so a null node still rewrites the corners and
    // the bounding size, but loads no model.
    setFootprint(srFx32(node, "width"), srFx32(node, "length"));
    if (node == nullptr) return;
    if (!gLoadModelFile(node->getFileId(MemberName("model")), what, mModelImage, mModel)) return;
    const SResource* textureList = node->getResource(MemberName("textures"));
    for (int i = 0; i < mModel.getNumDisplayLists(); ++i) {
        DisplayList* list = mModel.getDisplayList(i);
        // Textures are loaded only with a texture manager, and null lists are skipped.
        if (list != nullptr && textures != nullptr) list->loadAllTextures(textureList, textures, 0);
    }
}

void PathBoxResource::releaseModel() {
    mModel.release();
    // A fresh ModelData replaces the released one, so a second releaseModel (an explicit release
    // followed by the destructor) works on an empty model.
    mModel = ModelData();
    mModelImage.clear();
    // clear() alone would keep the buffer's capacity; shrink_to_fit gives it back.
    mModelImage.shrink_to_fit();
}
