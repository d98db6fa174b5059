// anim::SkeletonTemplate: a skeleton file (bone count, offset of the bone
// array) over its bytes, checked at load: at least one bone, the array
// inside the file, every parent -1 or below the bone's own index.
#pragma once
#include <cstdint>
#include <memory>

#include "General/Math/FxMtx.h"
#include "RacingEngine/Model/AnimatedModel/FileImage.h"

namespace anim {

// One bone record of the file, 156 bytes.
struct Bone {
    int32_t mParentIndex;  // -1 for a root
    MtxFx44 mInverseBind;  // model space into the bone's space
    MtxFx44 mRest;         // local transform relative to the parent
    float mBox[6];         // box in bone space: minimum x, y, z, maximum x, y, z

    // The box is not drawn.
    void drawAABB() const {}
};
static_assert(sizeof(Bone) == 156, "bone records are 156 bytes");

class SkeletonTemplate {
public:
    static constexpr int kHeaderSize = 8;

    // The checked skeleton, or null with *error naming the fault.
    static std::unique_ptr<SkeletonTemplate> create(FileImage image, const char** error);
    SkeletonTemplate(const SkeletonTemplate&) = delete;
    SkeletonTemplate& operator=(const SkeletonTemplate&) = delete;

    int getNumBone() const { return mNumBone; }
    // Bone i; asserts "Out of bound!" outside 0..count-1.
    const Bone& getBone(int i) const;
    const std::string& getName() const { return mImage.name(); }
    // The file's bones are used in place: nothing is allocated or set, so
    // initSpace answers -1 and setData and freeSpace do nothing.
    int initSpace(int) { return -1; }
    void setData() {}
    void freeSpace() {}

private:
    explicit SkeletonTemplate(FileImage image) : mImage(std::move(image)) {}
    const char* check();

    FileImage mImage;
    int mNumBone = 0;
    const Bone* mBones = nullptr;
};

}  // namespace anim
