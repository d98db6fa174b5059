// BillboardService: pools, the view-space quads and the grouped draw.
#include "RacingEngine/Display/BillboardService.h"

#include <GLES/gl.h>

#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/SpriteBatchGL.h"

namespace {

// Not owned: the scene that creates the service sets and clears it.
BillboardService* gSceneBillboardService = nullptr;

const char* const kQuotaMessage = "Billboard exceed quota, discard rendering.\n";

// The slot template, in 20.12: always overwritten before a slot is drawn.
const int32_t kTemplateQuad[20] = {-2048, 2048, 0, 0,    0, -2048, -2048, 0, 0,    4096,
                                   2048,  2048, 0, 4096, 0, 2048,  -2048, 0, 4096, 4096};

// The config's current path is restored afterwards so the caller's path is unchanged; a missing
// property gives 0, which leaves the service with no pool so every draw is skipped with a trace.
uint32_t readPoolSize() {
    ConfigFile* config = GetGlobalConfig();
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.Billboard");
    unsigned int size = 0;
    if (!config->getProperty_UInt("MinBillboardPoolSize", size)) size = 0;
    config->setCurrentPath(saved.c_str());
    return size;
}

// The race camera's view as a 4 x 4 matrix.
MtxFx44 raceView() {
    Camera* camera = CameraManager::mCameraList[CameraType_Race];
    QZK_ASSERT_MSG(camera != nullptr, "RaceCamRef");
    MtxFx44 m;
    // The identity fills whatever the 4 x 3 copy leaves, so the last row and column of the result
    // stay those of the identity.
    MTX_Identity44_(&m);
    MTX_Copy43To44_(&camera->view, &m);
    return m;
}

VecFx32 toView(const VecFx32& world, const MtxFx44& view) {
    VecFx32 out;
    MTX_MultVec44(&world, &view, &out);
    return out;
}

// Wraps modulo 2^32 through unsigned arithmetic, which avoids signed overflow.
fx32 add(fx32 a, fx32 b) { return static_cast<fx32>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
fx32 sub(fx32 a, fx32 b) { return static_cast<fx32>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

}  // namespace

void SetSceneBillboardService(BillboardService* service) { gSceneBillboardService = service; }
BillboardService* GetSceneBillboardService() { return gSceneBillboardService; }

void BillboardService::Initialize() {
    uint32_t size = readPoolSize();
    if (size > SpriteBatchGL::kMaxQuads) {
        TRACE("BillboardService: pool size %u clamped to %u.\n", size, SpriteBatchGL::kMaxQuads);
        size = SpriteBatchGL::kMaxQuads;
    }
    mPoolSize = static_cast<int32_t>(size);
    // Each quad takes 20 words (4 corners of x, y, z, u, v) and 6 indices.
    mVertexBuffer.assign(size_t(size) * 20, 0);
    mIndexBuffer.assign(size_t(size) * 6, 0);
    for (uint32_t k = 0; k < size; ++k) {
        std::copy(kTemplateQuad, kTemplateQuad + 20, mVertexBuffer.begin() + k * 20);
        // With at most 16384 quads, 4k + 3 reaches 65535 at most and fits 16 bits; for k = 2 the
        // indices are 8, 9, 10, 9, 11, 10, two triangles over buildQuad's corner order.
        const uint16_t b = static_cast<uint16_t>(4 * k);
        const uint16_t quad[6] = {
            b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3), uint16_t(b + 2)};
        std::copy(quad, quad + 6, mIndexBuffer.begin() + k * 6);
    }
    // Sizes are in bytes: 4 per int32 word, 2 per uint16 index.
    mGLVertexBuffer = SpriteBatchGL::createBuffer(GL_ARRAY_BUFFER, mVertexBuffer.data(), int(mVertexBuffer.size() * 4));
    mGLIndexBuffer =
        SpriteBatchGL::createBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer.data(), int(mIndexBuffer.size() * 2));
}

void BillboardService::RenderAsBillboard(IBillboardRenderInterface& obj) {
    // The group for a new texture id is created on first use; only the pointer is kept.
    mRenderQueue[obj.GetTextureId()].push_back({&obj});
}

void BillboardService::buildQuad(const VecFx32 corners[4], const BillboardUV& uv, int32_t out[20]) {
    // The corner order is top-left, bottom-left, top-right, bottom-right: u starts on the two left
    // corners and v starts on the two top corners.
    const fx32 us[4] = {uv.uStart, uv.uStart, uv.uEnd, uv.uEnd};
    const fx32 vs[4] = {uv.vStart, uv.vEnd, uv.vStart, uv.vEnd};
    for (int i = 0; i < 4; ++i) {
        const fx32 values[5] = {corners[i].x, corners[i].y, corners[i].z, us[i], vs[i]};
        for (int j = 0; j < 5; ++j) out[i * 5 + j] = toGLFixed(values[j]);
    }
}

void BillboardService::viewPlaneQuad(const IBillboardRenderInterface& obj, int32_t out[20]) const {
    const VecFx32 p = toView(obj.GetPosition(), raceView());
    const BillboardScale s = obj.GetScale();
    // Half the width, negated: with a width of 5.0 (20480) hx is -10240, so add(p.x, hx) is the
    // left edge at p.x - 2.5.
    const fx32 hx = gMulFx32(s.width / 2, -4096);  // the left offset
    const fx32 hy = gMulFx32(s.height / 2, 4096);
    const VecFx32 corners[4] = {{add(p.x, hx), add(p.y, hy), p.z},
                                {add(p.x, hx), sub(p.y, hy), p.z},
                                {sub(p.x, hx), add(p.y, hy), p.z},
                                {sub(p.x, hx), sub(p.y, hy), p.z}};
    buildQuad(corners, obj.GetTextureUV(), out);
}

void BillboardService::uploadQuad(int slot, const int32_t quad[20]) {
    glBufferSubData(GL_ARRAY_BUFFER, slot * SpriteBatchGL::kQuadBytes, SpriteBatchGL::kQuadBytes, quad);
}

void BillboardService::Render() {
    SpriteBatchGL::begin(mGLVertexBuffer, mGLIndexBuffer);
    for (auto& [texture, group] : mRenderQueue) {
        // With no pool each group is skipped, yet the queue is still emptied at the end.
        if (mPoolSize <= 0) {
            TRACE("%s", kQuotaMessage);
            continue;
        }
        int n = 0;
        for (size_t i = 0; i < group.size(); ++i) {
            // Slots restart at 0 for each texture group, after the previous group's draw was
            // issued; the sprites of a group beyond the pool size are dropped.
            if (n == mPoolSize) {
                TRACE("%s", kQuotaMessage);
                break;
            }
            int32_t quad[20];
            viewPlaneQuad(*group[i].object, quad);
            uploadQuad(n++, quad);
        }
        SpriteBatchGL::drawQuads(texture, 6 * n);
    }
    SpriteBatchGL::end();
    // Drops the queued pointers, so the objects need not outlive this call.
    mRenderQueue.clear();
}

void BillboardService::RenderAsBillboardImmediately(IBillboardRenderInterface& obj) {
    if (mPoolSize <= 0) {
        TRACE("BillboardService: no pool, sprite not drawn.\n");
        return;
    }
    SpriteBatchGL::begin(mGLVertexBuffer, mGLIndexBuffer);
    int32_t quad[20];
    viewPlaneQuad(obj, quad);
    // Always slot 0, which overwrites whatever a queued group left there.
    uploadQuad(0, quad);
    SpriteBatchGL::drawQuads(obj.GetTextureId(), 6);
    SpriteBatchGL::end();
}

void BillboardService::RenderAsBillboardAdvance(IBillboardRenderInterface& obj) {
    if (mPoolSize <= 0) {
        TRACE("BillboardService: no pool, sprite not drawn.\n");
        return;
    }
    SpriteBatchGL::begin(mGLVertexBuffer, mGLIndexBuffer);
    const Vector3Fx p(toView(obj.GetPosition(), raceView()));
    Vector3Fx d = p;
    d.normalize();
    // r is horizontal and perpendicular to the line of sight, and u = d x r completes the frame,
    // so the quad faces the eye.
    Vector3Fx r = Vector3Fx::UNIT_Y.crossProduct(d);
    r.normalize();
    Vector3Fx u = d.crossProduct(r);
    u.normalize();
    // Straight above or below the eye (or at it) the facing has no
    // direction: the view-plane quad is used.
    if (r == Vector3Fx::ZERO || u == Vector3Fx::ZERO) {
        // r points along -x, so corner 0 (p + R + U) is the top-left, as in viewPlaneQuad.
        r = Vector3Fx(-4096, 0, 0);
        u = Vector3Fx(0, 4096, 0);
    }
    const BillboardScale s = obj.GetScale();
    const Vector3Fx R = r * (s.width / 2);
    const Vector3Fx U = u * (s.height / 2);
    const VecFx32 corners[4] = {p + R + U, p + R - U, p - R + U, p - R - U};
    int32_t quad[20];
    buildQuad(corners, obj.GetTextureUV(), quad);
    uploadQuad(0, quad);
    SpriteBatchGL::drawQuads(obj.GetTextureId(), 6);
    SpriteBatchGL::end();
}

void BillboardService::Destroy() {
    SpriteBatchGL::deleteBuffer(mGLVertexBuffer);
    SpriteBatchGL::deleteBuffer(mGLIndexBuffer);
    // A pool size of 0 makes every later draw skip with a trace until Initialize runs again.
    mPoolSize = 0;
    mRenderQueue.clear();
    mVertexBuffer = {};
    mIndexBuffer = {};
}
