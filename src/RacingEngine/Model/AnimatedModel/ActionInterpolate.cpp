// anim::ActionTemplate::interpolate: posing a skeleton instance between two
// key frames. Rotations (upper 3 x 3) go through quaternions and slerp,
// translations (fourth row) are lerped with rounded, saturated products,
// the fourth column is the first frame's; each bone's world transform is
// its local one times its parent's (parents come first).
#include "General/Debug/Assert.h"
#include "General/Math/FxArith.h"
#include "General/Math/FxMtx.h"
#include "RacingEngine/Common/Quaternion.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"
#include "RacingEngine/Model/AnimatedModel/AnimInfo.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonInstance.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"

namespace anim {

namespace {

int clampFrame(int frame, int frames) {
    if (frame < 0) return 0;
    return frame < frames ? frame : frames - 1;
}

// The local transform between a and b at fraction t (0..4096).
MtxFx44 blend(const MtxFx44& a, const MtxFx44& b, fx32 t) {
    MtxFx33 ra, rb;
    MTX_Copy44To33_(&a, &ra);
    MTX_Copy44To33_(&b, &rb);
    Quaternion qa, qb, q;
    FromMatrix(qa, ra);
    FromMatrix(qb, rb);
    Slerp(q, qa, qb, t);
    MtxFx33 r;
    ToMatrix(r, q);
    MtxFx44 out;
    MTX_Copy33To44_(&r, &out);
    for (int j = 0; j < 3; ++j) out.m[3][j] = fxa::add32(gMulFx32(a.m[3][j], 4096 - t), gMulFx32(b.m[3][j], t));
    for (int i = 0; i < 4; ++i) out.m[i][3] = a.m[i][3];
    return out;
}

}  // namespace

void ActionTemplate::interpolate(SkeletonInstance* instance, const AnimInfo* info, Boolean) const {
    QZK_ASSERT_MSG(instance != nullptr && info != nullptr,
                   "__null != _skeletonInstance && __null != _animInfo && \"Invalid param!\"");
    const SkeletonTemplate* skeleton = instance->getTemplate();
    QZK_ASSERT_MSG(skeleton != nullptr,
                   "__null != skeletonTemplate && \"ActionTemplate:Skeleton instance has no template!\"");
    QZK_ASSERT_MSG(mNumBone == instance->getNumTransform(),
                   "mNumBone == _skeletonInstance->mNumTransform && \"ActionTemplate:Unequal number of nodes!\"");
    const int a = clampFrame(info->mFrame, mNumFrame);
    const int b = clampFrame(info->mNextFrame, mNumFrame);
    for (int bone = 0; bone < mNumBone; ++bone) {
        const Bone& record = skeleton->getBone(bone);
        const MtxFx44* frames = getBoneFrames(bone);
        const MtxFx44 local = frames != nullptr ? blend(frames[a], frames[b], info->mFraction) : record.mRest;
        if (record.mParentIndex < 0) {
            instance->transform(bone) = local;
        } else {
            QZK_ASSERT_MSG(bone > record.mParentIndex, "b > bone->mParentIndex && \"Invalid parent bone.\"");
            MTX_Concat44(&local, &instance->getTransform(record.mParentIndex), &instance->transform(bone));
        }
    }
}

}  // namespace anim
