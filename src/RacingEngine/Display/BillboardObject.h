// BillboardObject: a flat track decoration (tree, sign) drawn as a
// camera-facing sprite through the race scene's billboard service.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Display/IBillboardRenderInterface.h"

class Camera;
struct NTTexture;
class SResource;
class TextureManager;

class BillboardObject : public IBillboardRenderInterface {
public:
    BillboardObject() = default;
    // Position, size, texture rectangle and texture of a sprite record; a
    // missing number reads as 0, an invalid texture id leaves none.
    void init(const SResource* res, TextureManager* textures);
    // Visible when a sphere of 5.0 passes the side planes and the far plane
    // of the far class; dt is not read.
    void update(long dt, Camera* camera);
    // Queues the sprite with the scene's billboard service when it has a
    // texture, is visible and the service exists.
    void render(Boolean);
    void reset() { visible = False; }
    // A sprite has no display list of its own to build.
    void generateDisplayList() {}

    VecFx32 GetPosition() const override { return position; }
    BillboardScale GetScale() const override { return {width, height}; }
    uint32_t GetTextureId() const override;
    BillboardUV GetTextureUV() const override { return uv; }

    Boolean visible = False;
    VecFx32 position{0, 0, 0};
    BillboardUV uv{0, 0, 4096, 4096};
    fx32 width = 5 * 4096;
    fx32 height = 5 * 4096;
    NTTexture* texture = nullptr;
};
