// BillboardService: camera-facing sprites in view space, queued during the
// frame and drawn grouped by texture from one pooled GL vertex buffer, or
// drawn at once.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "RacingEngine/Display/IBillboardRenderInterface.h"

class BillboardService {
public:
    struct BillboardInstance {
        IBillboardRenderInterface* object;
    };

    BillboardService() = default;
    ~BillboardService() = default;
    BillboardService(const BillboardService&) = delete;
    BillboardService& operator=(const BillboardService&) = delete;

    // Pool size from "Module.Billboard" "MinBillboardPoolSize" (at most
    // 16384 quads), CPU pools and GL buffers.
    void Initialize();
    // Queues obj under its texture; it must live until the next Render.
    void RenderAsBillboard(IBillboardRenderInterface& obj);
    // Draws the queue in ascending texture name and empties it.
    void Render();
    // One view-plane sprite at once.
    void RenderAsBillboardImmediately(IBillboardRenderInterface& obj);
    // One sprite at once, turned to face the eye.
    void RenderAsBillboardAdvance(IBillboardRenderInterface& obj);
    // Buffers and pools go; may be called more than once.
    void Destroy();

    int32_t poolSize() const { return mPoolSize; }
    uint32_t vertexBufferName() const { return mGLVertexBuffer; }

    // The 80 bytes of one quad: 16.16 corners top-left, bottom-left,
    // top-right, bottom-right, each with its texture coordinate.
    static void buildQuad(const VecFx32 corners[4], const BillboardUV& uv, int32_t out[20]);

private:
    void viewPlaneQuad(const IBillboardRenderInterface& obj, int32_t out[20]) const;
    void uploadQuad(int slot, const int32_t quad[20]);

    int32_t mPoolSize = 0;
    std::map<uint32_t, std::vector<BillboardInstance>> mRenderQueue;
    std::vector<int32_t> mVertexBuffer;
    std::vector<uint16_t> mIndexBuffer;
    uint32_t mGLVertexBuffer = 0;
    uint32_t mGLIndexBuffer = 0;
};

// The race scene's billboard service while the scene exists, null otherwise;
// the scene sets it and clears it when it destroys the service.
void SetSceneBillboardService(BillboardService* service);
BillboardService* GetSceneBillboardService();
