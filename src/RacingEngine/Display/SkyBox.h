// SkyBox: the track's sky model, loaded with the track; the race scene never
// updates or draws it.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/FxVec.h"
#include "RacingEngine/Display/ModelData.h"

class TextureManager;

class SkyBox {
public:
    SkyBox() = default;
    ~SkyBox();
    SkyBox(const SkyBox&) = delete;
    SkyBox& operator=(const SkyBox&) = delete;

    // The sky of track trackId from the engine tree's "skybox" record
    // ("model"[trackId], "textures"[trackId]); nothing without the record,
    // no model (with a trace) for an invalid file id.
    void load(TextureManager* textures, int trackId);
    // Follows the current camera's eye.
    void update();
    void render();

    const ModelData* model() const { return mBlob.empty() ? nullptr : &mModel; }
    VecFx32 position{0, 0, 0};
    fx32 scale = 100 * 4096;

private:
    std::vector<uint8_t> mBlob;
    ModelData mModel;
};
