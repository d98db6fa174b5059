// ModelTester: loads the one static model of the resource "box" inside
// "properties" of the engine resource tree (its file "model", the resource
// itself as the material) and draws it the way static models draw.
#pragma once
#include <memory>

#include "RacingEngine/Model/Model/Model.h"

class TextureManager;

class ModelTester {
public:
    // Asserts that nothing is loaded yet; false with a warning when the
    // resource or the file is missing or refused.
    bool load(TextureManager* textures);
    void render() const;
    const vlek::Model* getModel() const { return mModel.get(); }

private:
    std::unique_ptr<vlek::Model> mModel;
};
