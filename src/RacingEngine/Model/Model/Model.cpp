// vlek::Model: the load-time checks of a static model file and its display lists.
#include "RacingEngine/Model/Model/Model.h"

#include <string>

#include "General/Debug/Trace.h"

namespace vlek {

// read() fills in the file's name even when it fails, so the warning can name the file.
std::unique_ptr<Model> Model::load(FileId fileId, const SResource* material, TextureManager* textures) {
    FileImage image;
    if (!image.read(fileId)) {
        TRACE("Warning: the model file %s cannot be read\n", image.name().c_str());
        return nullptr;
    }
    // The name is copied here because the image is moved into create on the next lines.
    const std::string name = image.name();
    const char* error = nullptr;
    std::unique_ptr<Model> model = create(std::move(image), &error);
    if (model == nullptr) {
        TRACE("Warning: the model file %s is refused: %s\n", name.c_str(), error);
        return nullptr;
    }
    // Only an accepted model is prepared, so prepare always sees a complete set of display lists.
    model->prepare(material, textures);
    return model;
}

std::unique_ptr<Model> Model::create(FileImage image, const char** error) {
    std::unique_ptr<Model> m(new Model(std::move(image)));
    *error = m->check();
    if (*error != nullptr) m.reset();
    return m;
}

// Each sub-model's display list is released before the vector and the image holding its bytes are
// destroyed.
Model::~Model() {
    for (SubModel& sub : mSubModels) sub.mDisplayList->release();
}

// The header holds the sub-model count at 0 and the table offset at 4. The table holds count
// 4-byte record offsets, and each record's first word is a display-list offset.
const char* Model::check() {
    if (!mImage.fits(0, 1, kHeaderSize)) return "no model header";
    const int32_t count = mImage.i32(0);
    const int32_t table = mImage.i32(4);
    // A zero count passes, giving a model with no sub-models.
    if (count < 0 || !mImage.fits(table, count, 4)) return "sub-model table outside the file";
    for (int32_t k = 0; k < count; ++k) {
        const int32_t record = mImage.i32(size_t(table) + 4u * size_t(k));
        if (!mImage.fits(record, 1, 4)) return "sub-model outside the file";
        const int32_t list = mImage.i32(size_t(record));
        // The arithmetic is done in 64 bits so that a list offset near the int32 limit plus the
        // header size cannot wrap. The list needs at least its header inside the file.
        if (list < 0 || int64_t(list) + DisplayList::kHeaderSize > int64_t(mImage.size())) {
            mSubModels.clear();
            return "display list outside the file";
        }
        SubModel sub;
        // The display list reads the file's bytes in place, from its offset to the end of the
        // file. For example, a 100-byte file with a list at 60 hands it 40 bytes. The model must
        // therefore outlive every use of its lists.
        sub.mDisplayList = std::make_unique<DisplayList>(mImage.data() + list, uint32_t(mImage.size() - size_t(list)));
        mSubModels.push_back(std::move(sub));
    }
    return nullptr;
}

void Model::prepare(const SResource* material, TextureManager* textures) {
    // Without a material, the texture manager is withheld too, so each display list loads with
    // neither.
    if (material == nullptr) textures = nullptr;
    for (SubModel& sub : mSubModels) sub.mDisplayList->loadAllTextures(material, textures, 0);
}

// The same pair should be passed here as was given to prepare, so that each list releases what it
// loaded.
void Model::releaseAllTextures(const SResource* material, TextureManager* textures) {
    for (SubModel& sub : mSubModels) sub.mDisplayList->releaseAllTextures(material, textures, 0);
}

}  // namespace vlek
