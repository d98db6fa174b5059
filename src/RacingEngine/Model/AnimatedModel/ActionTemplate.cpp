// anim::ActionTemplate: the load-time checks of an action file.
#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"

#include "General/Debug/Assert.h"

namespace anim {

std::unique_ptr<ActionTemplate> ActionTemplate::create(FileImage image, const char** error) {
    std::unique_ptr<ActionTemplate> a(new ActionTemplate(std::move(image)));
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
    if (!mImage.fits(table, bones, 4)) return "bone table outside the file";
    for (int b = 0; b < bones; ++b) {
        const int32_t offset = mImage.i32(size_t(table) + 4u * size_t(b));
        if (offset != 0 && !mImage.fits(offset, frames, sizeof(MtxFx44))) return "key frames outside the file";
    }
    mNumBone = bones;
    mNumFrame = frames;
    mTable = table;
    return nullptr;
}

const MtxFx44* ActionTemplate::getBoneFrames(int b) const {
    QZK_ASSERT(0 <= b && b < mNumBone);
    const int32_t offset = mImage.i32(size_t(mTable) + 4u * size_t(b));
    return offset != 0 ? mImage.at<MtxFx44>(size_t(offset)) : nullptr;
}

}  // namespace anim
