// anim::AnimModel: the load-time checks of a model file, loading and
// releasing its display lists.
#include "RacingEngine/Model/AnimatedModel/AnimModel.h"

namespace anim {

std::unique_ptr<AnimModel> AnimModel::create(FileImage image, const char** error) {
    // The model is built before checking because check fills mSubModels from the image; on any
    // error it is destroyed and null is returned with *error set.
    std::unique_ptr<AnimModel> m(new AnimModel(std::move(image)));
    *error = m->check();
    if (*error != nullptr) m.reset();
    return m;
}

AnimModel::~AnimModel() { freeSpace(); }

const char* AnimModel::check() {
    // The header holds the sub-model count at byte 0 and the table's offset at byte 4.
    if (!mImage.fits(0, 1, kHeaderSize)) return "no model header";
    const int32_t count = mImage.i32(0);
    if (count < 0) return "sub-model count below 0";
    const int32_t table = mImage.i32(4);
    if (!mImage.fits(table, count, 4)) return "sub-model table outside the file";
    for (int32_t k = 0; k < count; ++k)
        if (const char* error = checkSubModel(mImage.i32(size_t(table) + 4u * size_t(k)))) {
            // Sub-models already accepted are dropped, so a refused model holds none.
            mSubModels.clear();
            return error;
        }
    return nullptr;
}

const char* AnimModel::checkSubModel(int32_t offset) {
    if (!mImage.fits(offset, 1, kSubModelSize)) return "sub-model outside the file";
    const size_t at = size_t(offset);
    const int32_t refs = mImage.i32(at);
    const int32_t refTable = mImage.i32(at + 4);
    const int32_t further = mImage.i32(at + 8);
    const int32_t list = mImage.i32(at + 12);
    if (refs < 0 || !mImage.fits(refTable, refs, 4)) return "bone references outside the file";
    if (further < 0 || size_t(further) > mImage.size()) return "further block outside the file";
    // Only the display list's header must fit; the list is then given every byte from its offset
    // to the file's end.
    if (list < 0 || int64_t(list) + DisplayList::kHeaderSize > int64_t(mImage.size()))
        return "display list outside the file";
    AnimSubModel sub;
    for (int32_t r = 0; r < refs; ++r) {
        const int32_t record = mImage.i32(size_t(refTable) + 4u * size_t(r));
        if (!mImage.fits(record, 1, 4)) return "bone reference outside the file";
        const int32_t bone = mImage.i32(size_t(record));
        // Indices run 0..63; e.g. 64 or -1 refuses the whole model.
        if (bone < 0 || bone >= kPaletteSize) return "bone reference outside the palette";
        sub.mBones.push_back(BoneRenderInfo{bone});
    }
    sub.mDisplayList = std::make_unique<DisplayList>(mImage.data() + list, uint32_t(mImage.size() - size_t(list)));
    mSubModels.push_back(std::move(sub));
    return nullptr;
}

void AnimModel::prepare(const SResource* material, TextureManager* textures) {
    for (AnimSubModel& sub : mSubModels) sub.mDisplayList->loadAllTextures(material, textures, 0);
}

void AnimModel::freeSpace() {
    // Each list is released before clear destroys it.
    for (AnimSubModel& sub : mSubModels) sub.mDisplayList->release();
    mSubModels.clear();
}

int AnimModel::getMaxBoneIndex() const {
    // Starting at -1 makes a model without references report -1, which passes the loader's
    // comparison against any skeleton's transform count.
    int highest = -1;
    for (const AnimSubModel& sub : mSubModels)
        for (const BoneRenderInfo& ref : sub.mBones)
            if (ref.mBoneIndex > highest) highest = ref.mBoneIndex;
    return highest;
}

unsigned char alphaByte(fx32 alpha) {
    // Outside 0..1.0 the byte would not hold the product.
    if (alpha <= 0) return 0;
    if (alpha >= 4096) return 255;
    // E.g. alpha 2048: 0.5 x 255 = 127.5, truncated to 127.
    return static_cast<unsigned char>(static_cast<float>(alpha) / 4096.0f * 255.0f);
}

}  // namespace anim
