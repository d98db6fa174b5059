// QuadRenderService: pools, the 16.16 quads and the grouped draw.
#include "RacingEngine/Display/QuadRenderService.h"

#include <GLES/gl.h>

#include <cstdio>

#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Display/SpriteBatchGL.h"

namespace {

// The quota is shared by every QuadRenderService and is set by each Initialize. Render compares
// slots against it.
uint32_t QuadQuota = 0;
// Bytes of one quad: four vertices of x, y, z, u, v in 16.16.
constexpr uint32_t MeshSize = 80;

// The config's current path is saved and restored, so the caller's position in the config is
// unchanged. A missing key gives 0, and with a quota of 0 every group of quads is dropped with a
// message.
uint32_t readQuota() {
    ConfigFile* config = GetGlobalConfig();
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.Scene");
    unsigned int quota = 0;
    if (!config->getProperty_UInt("QuadRenderQuota", quota)) quota = 0;
    config->setCurrentPath(saved.c_str());
    return quota;
}

}  // namespace

uint32_t QuadRenderService::quota() const { return QuadQuota; }

void QuadRenderService::Initialize() {
    QuadQuota = readQuota();
    if (QuadQuota > SpriteBatchGL::kMaxQuads) {
        TRACE("QuadRenderService: quota %u clamped to %u.\n", QuadQuota, SpriteBatchGL::kMaxQuads);
        QuadQuota = SpriteBatchGL::kMaxQuads;
    }
    mVertexMeshSize = MeshSize;
    QZK_ASSERT(mVertexMeshSize == MeshSize);
    // The pool holds quota * 20 int32 values, five per vertex and four vertices per quad. A quota
    // of 100 gives 2000 values, or 8000 bytes.
    mVertices.assign(size_t(QuadQuota) * mVertexMeshSize / 4, 0);
    mIndices.assign(size_t(QuadQuota) * 6, 0);
    // Quad k uses vertices 4k to 4k + 3. At the top quota, 16383 * 4 + 3 = 65535 still fits in
    // uint16.
    for (uint32_t k = 0; k < QuadQuota; ++k) {
        const uint16_t b = static_cast<uint16_t>(4 * k);
        const uint16_t quad[6] = {
            b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
        std::copy(quad, quad + 6, mIndices.begin() + k * 6);
    }
    // Buffer sizes are in bytes: four per vertex value and two per index.
    mGLVertexBuffer = SpriteBatchGL::createBuffer(GL_ARRAY_BUFFER, mVertices.data(), int(mVertices.size() * 4));
    mGLIndexBuffer = SpriteBatchGL::createBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices.data(), int(mIndices.size() * 2));
}

void QuadRenderService::RenderAsQuad(const VertexQuad& quad, unsigned texture) {
    mRenderQueue[texture].push_back(quad);
}

void QuadRenderService::Render() {
    // 65536 is 1.0 in 16.16, which gives each corner the texture coordinate listed in VertexQuad.
    static const int32_t kUV[4][2] = {{0, 0}, {0, 65536}, {65536, 0}, {65536, 65536}};
    SpriteBatchGL::begin(mGLVertexBuffer, mGLIndexBuffer);
    // Every texture group writes from slot 0 again. Its draw must therefore come before the next
    // group's writes overwrite the buffer.
    for (auto& [texture, group] : mRenderQueue) {
        uint32_t slot = 0;
        for (const VertexQuad& q : group) {
            // Quads past the quota in one group are dropped, but later groups are still drawn.
            if (slot >= QuadQuota) {
                std::puts("QuadRenderService::Render: beyond the quota.");
                std::fflush(stdout);
                break;
            }
            int32_t bytes[20];
            for (int i = 0; i < 4; ++i) {
                bytes[i * 5 + 0] = toGLFixed(q.corner[i].x);
                bytes[i * 5 + 1] = toGLFixed(q.corner[i].y);
                bytes[i * 5 + 2] = toGLFixed(q.corner[i].z);
                bytes[i * 5 + 3] = kUV[i][0];
                bytes[i * 5 + 4] = kUV[i][1];
            }
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(slot) * mVertexMeshSize, mVertexMeshSize, bytes);
            ++slot;
        }
        // Each quad takes six indices, so slot quads draw slot * 6 indices.
        SpriteBatchGL::drawQuads(texture, int(slot * 6));
    }
    mRenderQueue.clear();
    SpriteBatchGL::end();
}

// Assigning empty vectors frees the pools' memory as well as their contents.
void QuadRenderService::Destroy() {
    mVertices = {};
    mIndices = {};
    SpriteBatchGL::deleteBuffer(mGLVertexBuffer);
    SpriteBatchGL::deleteBuffer(mGLIndexBuffer);
}
