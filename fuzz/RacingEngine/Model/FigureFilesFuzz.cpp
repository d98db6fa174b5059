// Fuzzes the three file loaders of skinned figures and the static model
// loader: the input is taken whole as a skeleton, an action, a model and a
// static model file. An accepted skeleton is bound to an instance at rest;
// an accepted action poses a flat skeleton of its bone count at key frames
// inside and outside its range; an accepted model has its bone references
// and display-list headers read. Refused files must keep nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"
#include "RacingEngine/Model/AnimatedModel/AnimInfo.h"
#include "RacingEngine/Model/AnimatedModel/AnimModel.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonInstance.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"
#include "RacingEngine/Model/Model/Model.h"

namespace {

FileImage imageOf(const uint8_t* data, size_t size) { return FileImage(data, size, "fuzz"); }

// A skeleton of count root bones at the identity.
std::unique_ptr<anim::SkeletonTemplate> flatSkeleton(int count) {
    std::vector<uint8_t> bytes(8 + size_t(count) * sizeof(anim::Bone));
    const int32_t header[2] = {count, 8};
    std::memcpy(bytes.data(), header, 8);
    for (int b = 0; b < count; ++b) {
        anim::Bone bone{};
        bone.mParentIndex = -1;
        for (int i = 0; i < 4; ++i) bone.mInverseBind.m[i][i] = bone.mRest.m[i][i] = 4096;
        std::memcpy(bytes.data() + 8 + size_t(b) * sizeof bone, &bone, sizeof bone);
    }
    const char* error = nullptr;
    return anim::SkeletonTemplate::create(FileImage(bytes.data(), bytes.size(), "flat"), &error);
}

void poseAction(const anim::ActionTemplate& action) {
    const auto skeleton = flatSkeleton(action.getNumBone());
    if (skeleton == nullptr) __builtin_trap();
    anim::SkeletonInstance instance;
    instance.init(skeleton.get());
    anim::AnimInfo info;
    info.reset(0, (action.getNumFrame() - 1) * 4096);
    const int16_t frames[][2] = {{0, 1}, {int16_t(action.getNumFrame() - 1), int16_t(action.getNumFrame())}, {-1, 0}};
    for (const auto& f : frames) {
        info.mFrame = f[0];
        info.mNextFrame = f[1];
        info.mFraction = 2048;
        action.interpolate(&instance, &info, Boolean());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* error = nullptr;
    if (auto skeleton = anim::SkeletonTemplate::create(imageOf(data, size), &error)) {
        anim::SkeletonInstance instance;
        instance.init(skeleton.get());
        for (int b = 0; b < skeleton->getNumBone(); ++b)
            if (skeleton->getBone(b).mParentIndex >= b) __builtin_trap();
    } else if (error == nullptr) {
        __builtin_trap();
    }
    if (auto action = anim::ActionTemplate::create(imageOf(data, size), &error)) {
        if (action->getNumFrame() <= 0) __builtin_trap();
        // Flat skeletons of many bones cost more than they find.
        if (action->getNumBone() <= 256) poseAction(*action);
    }
    // The per-frame reading: every frame's matrices are read whole.
    if (auto action = anim::ActionTemplate::create(imageOf(data, size), &error, false)) {
        anim::AnimInfo info;
        for (int f = 0; f < action->getNumFrame() && f < 256; ++f) {
            info.mFrame = int16_t(f);
            const MtxFx44* matrices = nullptr;
            const int* count = nullptr;
            action->animateSimple(&info, matrices, count);
            if (count == nullptr) __builtin_trap();
            fx32 sum = 0;
            for (int b = 0; matrices != nullptr && b < *count; ++b) sum ^= matrices[b].m[3][0];
            (void)sum;
        }
    }
    if (auto model = anim::AnimModel::create(imageOf(data, size), &error)) {
        if (model->getMaxBoneIndex() >= anim::kPaletteSize) __builtin_trap();
        for (int k = 0; k < model->getNumSubModel(); ++k) {
            const DisplayList& list = *model->getSubModel(k).mDisplayList;
            (void)list.hasTag();
            (void)list.getScale();
        }
    }
    if (auto model = vlek::Model::create(imageOf(data, size), &error))
        for (int k = 0; k < model->getNumSubModel(); ++k) (void)model->getSubModel(k).mDisplayList->getIndex();
    return 0;
}
