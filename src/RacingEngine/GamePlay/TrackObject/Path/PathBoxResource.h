// PathBoxResource: what the box-shaped path followers of one kind (vendor
// carts, sliding crates) share: a model with its textures, and the
// footprint that "width" and "length" give: four corners in the object's
// own frame (x along the length, z along the width, halves truncated
// toward zero) and the bounding size, the larger of the two.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

class SResource;

class PathBoxResource : public TOCommonRes {
public:
    PathBoxResource() = default;
    ~PathBoxResource() override { releaseModel(); }
    PathBoxResource(const PathBoxResource&) = delete;
    PathBoxResource& operator=(const PathBoxResource&) = delete;

    // The footprint from width and length.
    void setFootprint(fx32 width, fx32 length);
    // "width", "length", then the model of file id "model" with the lists'
    // textures from "textures" (none without a texture manager); an
    // unreadable model is traced (naming what) and leaves none to draw.
    void readBox(const SResource* node, TextureManager* textures, const char* what);
    // Releases the model's lists and frees its image.
    void releaseModel();

    std::vector<uint8_t> mModelImage;
    ModelData mModel;
    fx32 mBoundingSize = 0;
    Vector3Fx mCorners[4];
};
