// anim::SkeletonInstance: binding a skeleton at rest.
#include "RacingEngine/Model/AnimatedModel/SkeletonInstance.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"

namespace anim {

// A null skeleton trips the assert. The instance keeps only the pointer, so the template must
// outlive it.
void SkeletonInstance::init(const SkeletonTemplate* skeleton) {
    QZK_ASSERT_MSG(skeleton != nullptr, "__null != _template && \"SkeletonInstance:Invalid skeleton template!\"");
    mTemplate = skeleton;
    // This gives one matrix per bone, each starting as that bone's rest transform.
    mTransforms.assign(size_t(skeleton->getNumBone()), MtxFx44{});
    for (int b = 0; b < skeleton->getNumBone(); ++b) mTransforms[size_t(b)] = skeleton->getBone(b).mRest;
}

void SkeletonInstance::freeSpace() {
    mTemplate = nullptr;
    mTransforms.clear();
}

// The index is asserted against the bound skeleton's bone count, which fixes the size of
// mTransforms.
void SkeletonInstance::setData(int i, const MtxFx44& m) {
    QZK_ASSERT(0 <= i && i < getNumTransform());
    mTransforms[size_t(i)] = m;
}

}  // namespace anim
