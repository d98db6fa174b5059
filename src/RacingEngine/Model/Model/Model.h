// vlek::Model: an unskinned model file (sub-model count, offset of the
// sub-model table; each sub-model record one display-list offset) over its
// bytes, checked at load. Nothing in the game draws these models: the
// track and its objects draw through the race display's own model data.
#pragma once
#include <memory>
#include <vector>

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
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    ~Model();

    // Loads each display list; with a material resource also its textures.
    void prepare(const SResource* material, TextureManager* textures);
    void releaseAllTextures(const SResource* material, TextureManager* textures);

    int getNumSubModel() const { return int(mSubModels.size()); }
    const SubModel& getSubModel(int i) const { return mSubModels[size_t(i)]; }

private:
    explicit Model(FileImage image) : mImage(std::move(image)) {}
    const char* check();

    FileImage mImage;
    std::vector<SubModel> mSubModels;
};

}  // namespace vlek
