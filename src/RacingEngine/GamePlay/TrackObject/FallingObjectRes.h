// FallingObjectRes: the falling objects' shadow model, read from "tracks" /
// "trackobjectconfig" / "fallingobjectshadow" and kept for the program.
#pragma once
#include <cstdint>
#include <vector>

#include "RacingEngine/Display/ModelData.h"

class TextureManager;

class FallingObjectRes {
public:
    FallingObjectRes() = default;
    ~FallingObjectRes() { release(); }
    FallingObjectRes(const FallingObjectRes&) = delete;
    FallingObjectRes& operator=(const FallingObjectRes&) = delete;

    // Loads the model and each list's textures; a missing configuration or
    // an unreadable model is traced and leaves no model.
    void init(TextureManager* textures);
    // Releases the model and frees its image.
    void release();
    void generateDisplayList() {}

    void* mBuffer = nullptr;  // never set
    std::vector<uint8_t> mModelImage;
    ModelData mModel;
};
