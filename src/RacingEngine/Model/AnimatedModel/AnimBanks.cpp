// The banks of skinned figures' files: reading, checking and keeping.
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"

#include <string>
#include <utility>

#include "General/Debug/Trace.h"

namespace anim {

namespace {

// The bank's item of id, else the file read, checked and kept; null with a
// warning when it cannot be read or is refused.
template <class T, class Bank>
T* loadInto(Bank& bank, FileId id, const char* kind) {
    // Bank keys are the file id narrowed to int16_t; the same key serves the lookup and the keep.
    const int16_t key = int16_t(int32_t(id));
    // A kept item is returned without reading the file again.
    if (T* found = bank.find(key)) return found;
    FileImage image;
    if (!image.read(id)) {
        TRACE("Warning: the %s file %s cannot be read\n", kind, image.name().c_str());
        return nullptr;
    }
    // The name is copied before the image is moved into create(), so the refusal trace can still
    // use it.
    const std::string name = image.name();
    const char* error = nullptr;
    std::unique_ptr<T> item = T::create(std::move(image), &error);
    // A refused item is not kept, so a later load of the same id reads and checks the file again.
    if (item == nullptr) {
        TRACE("Warning: the %s file %s is refused: %s\n", kind, name.c_str(), error);
        return nullptr;
    }
    // The bank takes ownership; callers get the stored pointer.
    return bank.keep(key, std::move(item));
}

template <class Bank>
Bank* createInstance(Bank*& instance) {
    // A second create returns the existing bank untouched, its kept items included.
    if (instance == nullptr) instance = new Bank();
    return instance;
}

template <class Bank>
void destroyInstance(Bank*& instance) {
    delete instance;
    // Nulling the pointer lets a later create make a fresh bank.
    instance = nullptr;
}

}  // namespace

SkeletonBank* SkeletonBank::sSkeBankInstance = nullptr;
ActionBank* ActionBank::sActBankInstance = nullptr;
AnimModelBank* AnimModelBank::sAniMdlBankInstance = nullptr;

SkeletonBank* SkeletonBank::sCreateInstance() { return createInstance(sSkeBankInstance); }
void SkeletonBank::sDestroyInstance() { destroyInstance(sSkeBankInstance); }
SkeletonTemplate* SkeletonBank::load(FileId id) { return loadInto<SkeletonTemplate>(*this, id, "skeleton"); }

ActionBank* ActionBank::sCreateInstance() { return createInstance(sActBankInstance); }
void ActionBank::sDestroyInstance() { destroyInstance(sActBankInstance); }
ActionTemplate* ActionBank::load(FileId id) { return loadInto<ActionTemplate>(*this, id, "action"); }

AnimModelBank* AnimModelBank::sCreateInstance() { return createInstance(sAniMdlBankInstance); }
void AnimModelBank::sDestroyInstance() { destroyInstance(sAniMdlBankInstance); }

AnimModel* AnimModelBank::load(FileId id, const SResource* material, TextureManager* textures) {
    // A kept model skips prepare() and leaves the remembered material and texture manager
    // unchanged.
    if (AnimModel* found = find(int16_t(int32_t(id)))) return found;
    AnimModel* model = loadInto<AnimModel>(*this, id, "model");
    if (model == nullptr) return nullptr;
    // prepare() runs once per newly loaded model; the remembered material and textures are those
    // of the last model loaded.
    model->prepare(material, textures);
    mMaterial = material;
    mTextures = textures;
    return model;
}

void createBanks() {
    // Every bank gets kBankCapacity slots before any load.
    SkeletonBank::sCreateInstance()->initSpace(kBankCapacity);
    ActionBank::sCreateInstance()->initSpace(kBankCapacity);
    AnimModelBank::sCreateInstance()->initSpace(kBankCapacity);
}

void destroyBanks() {
    SkeletonBank::sDestroyInstance();
    ActionBank::sDestroyInstance();
    AnimModelBank::sDestroyInstance();
}

}  // namespace anim
