// vlek::Model: an unskinned model file (sub-model count, offset of the
// sub-model table; each sub-model record one display-list offset) over its
// bytes, checked at load. Nothing in the game draws these models: the
// track and its objects draw through the race display's own model data, and
// the model's drawing operations do nothing.
#pragma once
#include <memory>
#include <vector>

#include "General/Math/FxMtx.h"
#include "RacingEngine/Common/FileId.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Model/AnimatedModel/FileImage.h"

class SResource;
class TextureManager;

namespace vlek {

struct SubModel {
    std::unique_ptr<DisplayList> mDisplayList;
};

class Model {
public:
    static constexpr int kHeaderSize = 8;

    // The checked model, or null with *error naming the fault.
    static std::unique_ptr<Model> create(FileImage image, const char** error);
    // Reads the file whole, checks it and prepares it with material; null
    // with a warning naming the file when it cannot be read or is refused.
    static std::unique_ptr<Model> load(FileId fileId, const SResource* material, TextureManager* textures);
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    ~Model();

    // Loads each display list; with a material resource also its textures.
    void prepare(const SResource* material, TextureManager* textures);
    void releaseAllTextures(const SResource* material, TextureManager* textures);

    void render() const {}
    void render(MtxFx44*, const int*) const {}
    void renderDisplayList(const SubModel*, const DisplayList*) const {}

    int getNumSubModel() const { return int(mSubModels.size()); }
    const SubModel& getSubModel(int i) const { return mSubModels[size_t(i)]; }

private:
    explicit Model(FileImage image) : mImage(std::move(image)) {}
    const char* check();

    FileImage mImage;
    std::vector<SubModel> mSubModels;
};

}  // namespace vlek
