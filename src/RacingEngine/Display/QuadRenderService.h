// QuadRenderService: textured quads whose corners the caller has already
// put in view space (boost pads, the oil slick), queued during the frame and
// drawn grouped by texture from one pooled GL vertex buffer.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "General/Math/FxVec.h"

// Drawn as the triangles (0, 1, 2) and (2, 1, 3); corner 0 takes texture
// coordinate (0, 0), 1 (0, 1), 2 (1, 0), 3 (1, 1).
struct VertexQuad {
    VecFx32 corner[4];
};

class QuadRenderService {
public:
    QuadRenderService() = default;
    ~QuadRenderService() = default;
    QuadRenderService(const QuadRenderService&) = delete;
    QuadRenderService& operator=(const QuadRenderService&) = delete;

    // The quota from "Module.Scene" "QuadRenderQuota" (at most 16384), the
    // pools and the GL buffers.
    void Initialize();
    void RenderAsQuad(const VertexQuad& quad, unsigned texture);
    // Draws the queue in ascending texture name and empties it.
    void Render();
    void Destroy();

    uint32_t quota() const;
    uint32_t vertexBufferName() const { return mGLVertexBuffer; }

private:
    std::vector<int32_t> mVertices;
    std::vector<uint16_t> mIndices;
    uint32_t mVertexMeshSize = 0;  // bytes per quad, set by Initialize
    uint32_t mGLVertexBuffer = 0;
    uint32_t mGLIndexBuffer = 0;
    std::map<uint32_t, std::vector<VertexQuad>> mRenderQueue;
};
