// DynamicObject: an animated track decoration: a model that spins, swings up
// and down between its peak heights and scrolls its textures.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Boolean.h"
#include "General/Math/FxVec.h"
#include "General/RenderSystem/DisplayList/DrawCallNode.h"
#include "RacingEngine/Display/ModelData.h"

class Camera;
class SResource;
class TextureManager;

class DynamicObject {
public:
    enum MoveType { Move_Spin = 1, Move_UpDown = 2 };
    enum ScrollDirection { Scroll_Horizontal = 1, Scroll_Vertical = 2 };

    DynamicObject() = default;
    ~DynamicObject();
    DynamicObject(const DynamicObject&) = delete;
    DynamicObject& operator=(const DynamicObject&) = delete;

    // Motion values, the model and one draw-call node per draw range; a
    // model with an invalid or unreadable file is left out, with a trace.
    void init(const SResource* res, TextureManager* textures);
    // Spin, up-down swing and texture scroll by dt seconds (20.12).
    void update(long dt, Camera*);
    void render();
    void renderNode(const DisplayListForGL::DrawCallNode& node);

    void updateRotation(long dt);
    void updateUpdown(long dt);
    void updateTextureAnim(long dt);
    void changeUpdownDirection() { updownVelocity = -updownVelocity; }
    void reset();

    // Reads the motion keys only (no model); init calls it first.
    void initMotion(const SResource* res);

    Boolean flag = False;
    VecFx32 position{0, 0, 0};
    int32_t moveType = 0;
    int32_t spinDirection = 0;
    fx32 spinSpeed = 0;
    int32_t updownDirection = 0;
    fx32 updownSpeed2 = 0;
    fx32 updownBound = 0;
    fx32 peakHeight = 0;
    fx32 updownAccel = 0;
    int32_t scrollDirections = 0;
    fx32 maxScrollSpeed[2] = {0, 0};
    fx32 scrollAccel[2] = {0, 0};
    fx32 scrollSpeed[2] = {0, 0};
    fx32 currentScrollAccel[2] = {0, 0};
    fx32 scrollOffset[2] = {0, 0};
    uint16_t vertexAlpha = 31;
    fx32 spinAngle = 0;
    fx32 updownOffset = 0;
    fx32 updownVelocity = 0;
    int32_t updownDirectionCopy = 0;

    const ModelData* model() const { return mBlob.empty() ? nullptr : &mModel; }
    const std::vector<DisplayListForGL::DrawCallNode>& nodes() const { return mNodes; }

private:
    void scrollAxis(int axis, long dt);

    std::vector<uint8_t> mBlob;
    ModelData mModel;
    std::vector<DisplayListForGL::DrawCallNode> mNodes;
};

// The whole model file id into blob and its list views into model; false
// (with a trace naming what) for an invalid id, an unreadable file or a
// refused image.
bool gLoadModelFile(int fileId, const char* what, std::vector<uint8_t>& blob, ModelData& model);
