// anim::SkeletonTemplate: the load-time checks of a skeleton file.
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"

#include "General/Debug/Assert.h"

namespace anim {

// When check fails, the skeleton and its image are destroyed, so only a checked template ever
// reaches a caller.
std::unique_ptr<SkeletonTemplate> SkeletonTemplate::create(FileImage image, const char** error) {
    std::unique_ptr<SkeletonTemplate> s(new SkeletonTemplate(std::move(image)));
    *error = s->check();
    if (*error != nullptr) s.reset();
    return s;
}

const char* SkeletonTemplate::check() {
    // The 8-byte header holds the bone count at offset 0 and the bone array's offset at 4.
    if (!mImage.fits(0, 1, kHeaderSize)) return "no skeleton header";
    const int32_t count = mImage.i32(0);
    if (count <= 0) return "bone count not above 0";
    const int32_t offset = mImage.i32(4);
    // The offset must be a multiple of 4, and count 156-byte records must end inside the file.
    if (!mImage.fits(offset, count, sizeof(Bone))) return "bone array outside the file";
    // mBones points into mImage's own buffer, so it is only valid while that image lives unchanged
    // inside this non-copyable template.
    mBones = mImage.at<Bone>(size_t(offset));
    for (int32_t b = 0; b < count; ++b) {
        const int32_t parent = mBones[b].mParentIndex;
        // Every parent precedes its child, so a pass in file order meets each parent first. For
        // example, bone 3 may have parent -1, 0, 1 or 2.
        if (parent < -1 || parent >= b) return "a parent not below its bone";
    }
    // The count is published only after every bone has passed.
    mNumBone = count;
    return nullptr;
}

const Bone& SkeletonTemplate::getBone(int i) const {
    QZK_ASSERT_MSG(0 <= i && i < mNumBone, "0 <= _boneIndex && _boneIndex < (int)mNumBone && \"Out of bound!\"");
    return mBones[i];
}

}  // namespace anim
