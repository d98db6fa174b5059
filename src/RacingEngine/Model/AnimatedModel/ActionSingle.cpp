// anim::ActionTemplate: the single-frame pose without parents, the
// per-frame hand-out and the reference point of an action.
#include <algorithm>

#include "General/Debug/Assert.h"
#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"
#include "RacingEngine/Model/AnimatedModel/AnimInfo.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonInstance.h"

namespace anim {

void ActionTemplate::animateSingle(SkeletonInstance* instance, const AnimInfo* info) const {
    QZK_ASSERT(instance != nullptr && info != nullptr);
    QZK_ASSERT(mNumBone == instance->getNumTransform());
    // An ended info leaves the instance's matrices as they were.
    if (info->isEnded()) return;
    // mNumFrame is at least 1 after check(), so the range is valid: frame 12 of 10 frames gives 9,
    // a negative frame 0.
    const int frame = std::clamp(int(info->mFrame), 0, mNumFrame - 1);
    // Unanimated bones, and every bone of a per-frame action, keep their previous matrices.
    for (int b = 0; b < mNumBone; ++b)
        if (const MtxFx44* frames = getBoneFrames(b)) instance->transform(b) = frames[frame];
}

void ActionTemplate::animateSimple(const AnimInfo* info, const MtxFx44*& matrices, const int*& count) const {
    QZK_ASSERT(info != nullptr);
    // A per-bone action hands out nothing, leaving matrices and count untouched.
    if (info->isEnded() || mPerBone) return;
    matrices = entry(std::clamp(int(info->mFrame), 0, mNumFrame - 1));
    count = &mNumBone;
}

VecFx32 ActionTemplate::getRefPoint() const {
    const MtxFx44* frames = mNumBone > 0 ? getBoneFrames(0) : nullptr;
    if (frames == nullptr) return VecFx32{0, 0, 0};
    // The fourth row of the matrix holds the translation.
    return VecFx32{frames[0].m[3][0], frames[0].m[3][1], frames[0].m[3][2]};
}

}  // namespace anim
