// anim::SkeletonInstance: one figure's pose of a shared skeleton: one
// model-space matrix per bone, each the rest transform until posed.
#pragma once
#include <cstddef>
#include <vector>

#include "General/Math/FxMtx.h"

namespace anim {

class SkeletonTemplate;

class SkeletonInstance {
public:
    // Binds the skeleton; every matrix becomes its bone's rest transform.
    void init(const SkeletonTemplate* skeleton);
    // Unbinds and frees the matrices.
    void freeSpace();

    const SkeletonTemplate* getTemplate() const { return mTemplate; }
    int getNumTransform() const { return int(mTransforms.size()); }
    const MtxFx44& getTransform(int b) const { return mTransforms[size_t(b)]; }
    MtxFx44& transform(int b) { return mTransforms[size_t(b)]; }
    // Overwrites matrix i (0..count-1).
    void setData(int i, const MtxFx44& m);

private:
    const SkeletonTemplate* mTemplate = nullptr;
    std::vector<MtxFx44> mTransforms;
};

}  // namespace anim
