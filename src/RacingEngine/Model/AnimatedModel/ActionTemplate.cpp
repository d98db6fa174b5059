// anim::ActionTemplate: the load-time checks of an action file.
#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"

#include "General/Debug/Assert.h"

namespace anim {

std::unique_ptr<ActionTemplate> ActionTemplate::create(FileImage image, const char** error, bool perBone) {
    std::unique_ptr<ActionTemplate> a(new ActionTemplate(std::move(image), perBone));
    *error = a->check();
    if (*error != nullptr) a.reset();
    return a;
}

const char* ActionTemplate::check() {
    if (!mImage.fits(0, 1, kHeaderSize)) return "no action header";
    const int16_t bones = mImage.i16(0);
    const int16_t frames = mImage.i16(2);
    if (bones <= 0) return "bone count not above 0";
    // Posing reads two key frames: an action without any has nothing to show.
    if (frames <= 0) return "no key frames";
    const int32_t table = mImage.i32(4);
    // Per bone: an entry a bone, each with the frames' matrices; per frame
    // the other way round.
    const int entries = mPerBone ? bones : frames;
    const int matrices = mPerBone ? frames : bones;
    if (!mImage.fits(table, entries, 4))
        return mPerBone ? "bone table outside the file" : "frame table outside the file";
    for (int e = 0; e < entries; ++e) {
        const int32_t offset = mImage.i32(size_t(table) + 4u * size_t(e));
        if (offset != 0 && !mImage.fits(offset, matrices, sizeof(MtxFx44))) return "key frames outside the file";
    }
    mNumBone = bones;
    mNumFrame = frames;
    mTable = table;
    return nullptr;
}

const MtxFx44* ActionTemplate::entry(int index) const {
    const int32_t offset = mImage.i32(size_t(mTable) + 4u * size_t(index));
    return offset != 0 ? mImage.at<MtxFx44>(size_t(offset)) : nullptr;
}

const MtxFx44* ActionTemplate::getBoneFrames(int b) const {
    QZK_ASSERT(0 <= b && b < mNumBone);
    return mPerBone ? entry(b) : nullptr;
}

}  // namespace anim
