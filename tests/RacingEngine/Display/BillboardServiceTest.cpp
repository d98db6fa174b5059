// The billboard and quad services in a real GL context: draw order and
// counts from the stand-in's draw log, uploaded quads from its shadow copy
// of the vertex buffer, the quota messages, the GL port's record against
// GL, and the drawn sprite read back.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "Platform/Control/GLObserve.h"
#include "RaceDisplayConfig.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/QuadRenderService.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

using Platform::GLObserve::DrawCall;
using racedisplay_test::useConfiguration;

// One unit in fx32 is 4096 (12 fraction bits), so 10 * k1 is 10.0; the buffers read back below
// hold 16.16 values, 16 times the raw fx32 number.
constexpr fx32 k1 = 4096;

// Plain fields behind the getters let each test set exactly what the services read. The defaults
// are a 1 x 1 sprite with texture 1 and the full UV range, 10 units down -z, so straight ahead of
// the identity view.
struct Sprite : IBillboardRenderInterface {
    VecFx32 position{0, 0, -10 * k1};
    BillboardScale scale{k1, k1};
    uint32_t texture = 1;
    BillboardUV uv{0, 0, k1, k1};
    VecFx32 GetPosition() const override { return position; }
    BillboardScale GetScale() const override { return scale; }
    uint32_t GetTextureId() const override { return texture; }
    BillboardUV GetTextureUV() const override { return uv; }
};

// Five int32 per vertex: x, y, z, u, v.
std::vector<int32_t> quadWords(uint32_t buffer, int slot = 0) {
    // Each quad takes 4 vertices of 5 int32, 80 bytes, and slot picks which quad. A buffer too
    // short for that slot yields twenty 0x7fffffff words, so comparisons fail instead of reading
    // past its end.
    const std::vector<uint8_t> bytes = Platform::GLObserve::bufferBytes(buffer);
    std::vector<int32_t> words(20, 0x7fffffff);
    if (bytes.size() >= size_t(slot + 1) * 80) std::memcpy(words.data(), bytes.data() + slot * 80, 80);
    return words;
}

// Each quad is two triangles, 6 indices, so {3, 6} is one quad drawn with texture 3. The log must
// match in length, order, texture, count and mode.
bool sameDraws(const std::vector<DrawCall>& got, const std::vector<std::pair<unsigned, int>>& want) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].texture != want[i].first || got[i].count != want[i].second || got[i].mode != GL_TRIANGLES)
            return false;
    return true;
}

// Gives -1 if glGetIntegerv writes nothing.
GLint binding(GLenum which) {
    GLint v = -1;
    glGetIntegerv(which, &v);
    return v;
}

class RaceDisplayServices : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Each test has a fresh context: the port's record starts fresh too.
        GLPort::GGLState = GLPort::GLStateBlock(0);
        CameraManager::init();
        // The race camera's view is the identity: view space is world space.
        Camera* race = CameraManager::mCameraList[CameraType_Race];
        race->view = MtxFx43{{{k1, 0, 0}, {0, k1, 0}, {0, 0, k1}, {0, 0, 0}}};
    }
    // Both services are destroyed before the camera manager exits. Draw logging is switched off so
    // that no later test starts with it on.
    void TearDown() override {
        billboards.Destroy();
        quads.Destroy();
        CameraManager::exit();
        Platform::GLObserve::logDraws(false);
    }
    // The pool size and quota come from the configuration at Initialize, so the configuration is
    // written first. If it fails, the assertion returns from this helper before either service is
    // initialized.
    void initServices(const std::string& pool, const std::string& quota) {
        ASSERT_TRUE(useConfiguration({{"Billboard", {{"MinBillboardPoolSize", "unsigned int", pool}}},
                                      {"Scene", {{"QuadRenderQuota", "unsigned int", quota}}}}));
        billboards.Initialize();
        quads.Initialize();
    }
    // Logging starts just before Render, and the captured stdout is where the quota message
    // appears.
    std::string renderBillboards() {
        Platform::GLObserve::logDraws(true);
        return qzk_test::captureStdout([&] { billboards.Render(); });
    }

    BillboardService billboards;
    QuadRenderService quads;
};

const std::string kQuota = "Billboard exceed quota, discard rendering.";

// Searching again from at + 1 counts overlapping matches: "aa" occurs twice in "aaa".
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Texture 7 is queued before texture 3, yet texture 3 draws first; each group is one quad of 6
// indices.
TEST_F(RaceDisplayServices, BillboardGroupsDrawInAscendingTextureOrder) {
    initServices("8", "8");
    Sprite a, b;
    a.texture = 7;
    b.texture = 3;
    billboards.RenderAsBillboard(a);
    billboards.RenderAsBillboard(b);
    const std::string out = renderBillboards();
    EXPECT_TRUE(sameDraws(Platform::GLObserve::drawLog(), {{3, 6}, {7, 6}}));
    EXPECT_EQ(count(out, kQuota), 0u);
    // The queue is empty now: a second Render draws nothing.
    renderBillboards();
    EXPECT_TRUE(Platform::GLObserve::drawLog().empty());
}

// With a pool of 4, six quads of texture 5 draw only 4 (24 indices) and print one message. Three
// each of textures 5 and 6 all draw, which shows the limit counts per group. Four quads exactly
// fill the pool and print nothing. The cases share one service, so each Render must leave the
// queue empty.
TEST_F(RaceDisplayServices, BillboardPoolQuotaPerTextureGroup) {
    initServices("4", "8");
    struct Case {
        std::vector<uint32_t> textures;
        std::vector<std::pair<unsigned, int>> draws;
        size_t messages;
    } cases[] = {
        {{5, 5, 5, 5, 5, 5}, {{5, 24}}, 1},
        {{5, 6, 5, 6, 5, 6}, {{5, 18}, {6, 18}}, 0},
        {{9, 9, 9, 9}, {{9, 24}}, 0},
    };
    for (const Case& c : cases) {
        std::vector<Sprite> sprites(c.textures.size());
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i].texture = c.textures[i];
            billboards.RenderAsBillboard(sprites[i]);
        }
        const std::string out = renderBillboards();
        EXPECT_TRUE(sameDraws(Platform::GLObserve::drawLog(), c.draws)) << c.textures.size();
        EXPECT_EQ(count(out, kQuota), c.messages);
    }
}

// Scale (2.0, 1.0), UV (0, 0, 1, 1) at view (0, 0, -10): half sizes 1.0 and
// 0.5, corners top-left, bottom-left, top-right, bottom-right in 16.16.
TEST_F(RaceDisplayServices, BillboardQuadCornersBothForms) {
    // In 16.16, the first vertex is (-1, 0.5, -10) with UV (0, 0), then (-1, -0.5) with (0, 1),
    // (1, 0.5) with (1, 0) and (1, -0.5) with (1, 1). Zeroing the buffer between calls shows that
    // the Advance and Immediately forms each upload the quad themselves.
    initServices("4", "4");
    Sprite s;
    s.scale = {2 * k1, k1};
    const std::vector<int32_t> expected = {-65536, 32768, -655360, 0,     0, -65536, -32768, -655360, 0,     65536,
                                           65536,  32768, -655360, 65536, 0, 65536,  -32768, -655360, 65536, 65536};
    billboards.RenderAsBillboard(s);
    renderBillboards();
    EXPECT_EQ(quadWords(billboards.vertexBufferName()), expected);
    glBindBuffer(GL_ARRAY_BUFFER, billboards.vertexBufferName());
    const std::vector<int32_t> zero(20, 0);
    glBufferSubData(GL_ARRAY_BUFFER, 0, 80, zero.data());
    billboards.RenderAsBillboardAdvance(s);
    EXPECT_EQ(quadWords(billboards.vertexBufferName()), expected);
    glBufferSubData(GL_ARRAY_BUFFER, 0, 80, zero.data());
    billboards.RenderAsBillboardImmediately(s);
    EXPECT_EQ(quadWords(billboards.vertexBufferName()), expected);

    // A raw width of 3 halves to 1 (toward zero): x = -1 and +1 raw.
    s.scale = {3, 0};
    billboards.RenderAsBillboard(s);
    renderBillboards();
    const std::vector<int32_t> w = quadWords(billboards.vertexBufferName());
    EXPECT_EQ(w[0], -16);
    EXPECT_EQ(w[10], 16);
}

// Straight above the eye the facing has no direction: the view-plane quad.
TEST_F(RaceDisplayServices, EyeFacingBillboardAboveTheEyeUsesTheViewPlaneQuad) {
    initServices("4", "4");
    for (fx32 y : {10 * k1, -10 * k1}) {
        Sprite s;
        s.position = {0, y, 0};
        s.scale = {2 * k1, k1};
        billboards.RenderAsBillboard(s);
        renderBillboards();
        const std::vector<int32_t> viewPlane = quadWords(billboards.vertexBufferName());
        billboards.RenderAsBillboardAdvance(s);
        EXPECT_EQ(quadWords(billboards.vertexBufferName()), viewPlane) << y;
        EXPECT_EQ(viewPlane[0], -65536);
        // Shifting left by 4 turns fx32 into 16.16: y = 10 * k1 is 40960, giving 655360 plus the
        // half height 32768.
        EXPECT_EQ(viewPlane[1], (y << 4) + 32768);
    }
}

TEST_F(RaceDisplayServices, PoolAndQuotaClampedAndEmptyPoolDrawsNothing) {
    // Both 70000 and 99999 come back as 16384.
    initServices("70000", "99999");
    EXPECT_EQ(billboards.poolSize(), 16384);
    EXPECT_EQ(quads.quota(), 16384u);
    billboards.Destroy();
    quads.Destroy();

    // With no pool, each immediate form prints "no pool" once and draws nothing. The queued form
    // reports the quota at Render instead.
    initServices("0", "0");
    Sprite s;
    Platform::GLObserve::logDraws(true);
    const std::string out = qzk_test::captureStdout([&] {
        billboards.RenderAsBillboardImmediately(s);
        billboards.RenderAsBillboardAdvance(s);
    });
    EXPECT_TRUE(Platform::GLObserve::drawLog().empty());
    EXPECT_EQ(count(out, "no pool"), 2u);
    billboards.RenderAsBillboard(s);
    EXPECT_EQ(count(renderBillboards(), kQuota), 1u);
    EXPECT_TRUE(Platform::GLObserve::drawLog().empty());
}

// The port's record of bound names and arrays matches GL after each service.
TEST_F(RaceDisplayServices, PortRecordAgreesWithGL) {
    initServices("4", "4");
    // Compares the texture and buffer names and the vertex and texture-coordinate array enables
    // that the port has recorded with GL's own answers.
    auto agrees = [] {
        return GLPort::GGLState.texture == GLuint(binding(GL_TEXTURE_BINDING_2D)) &&
               GLPort::GGLState.vertexBuffer == GLuint(binding(GL_ARRAY_BUFFER_BINDING)) &&
               GLPort::GGLState.indexBuffer == GLuint(binding(GL_ELEMENT_ARRAY_BUFFER_BINDING)) &&
               (GLPort::GGLState.vertexArray != 0) == (glIsEnabled(GL_VERTEX_ARRAY) == GL_TRUE) &&
               (GLPort::GGLState.texCoordArray != 0) == (glIsEnabled(GL_TEXTURE_COORD_ARRAY) == GL_TRUE);
    };
    EXPECT_TRUE(agrees());
    Sprite a, b;
    a.texture = 11;
    b.texture = 12;
    billboards.RenderAsBillboard(a);
    billboards.RenderAsBillboard(b);
    billboards.Render();
    EXPECT_TRUE(agrees());
    // Groups draw in ascending texture order, so texture 12, drawn last, stays bound. Binding 11
    // through the port right after checks that the port does not skip a bind that changes the
    // name.
    EXPECT_EQ(binding(GL_TEXTURE_BINDING_2D), 12);
    // A later bind of a different name through the port reaches GL.
    GLPort::tglBindTexture(GL_TEXTURE_2D, 11);
    EXPECT_EQ(binding(GL_TEXTURE_BINDING_2D), 11);
    billboards.RenderAsBillboardAdvance(b);
    EXPECT_TRUE(agrees());
    // All corners are zero, so this only exercises the bind and buffer state.
    VertexQuad q{};
    quads.RenderAsQuad(q, 13);
    quads.Render();
    EXPECT_TRUE(agrees());
    billboards.Destroy();
    quads.Destroy();
    EXPECT_TRUE(agrees());
}

TEST_F(RaceDisplayServices, QuadGroupsQuotaAndCorners) {
    // A quota of 3 lets the three queued quads all draw, textures 2 and 5 in ascending order, with
    // no output.
    initServices("4", "3");
    VertexQuad q{{{0, k1, 0}, {0, 0, 0}, {k1, k1, 0}, {k1, 0, 0}}};
    quads.RenderAsQuad(q, 5);
    quads.RenderAsQuad(q, 2);
    quads.RenderAsQuad(q, 5);
    Platform::GLObserve::logDraws(true);
    std::string out = qzk_test::captureStdout([&] { quads.Render(); });
    EXPECT_TRUE(sameDraws(Platform::GLObserve::drawLog(), {{2, 6}, {5, 12}}));
    EXPECT_EQ(out, "");
    // Slot 1 is the second uploaded quad; every quad here has the same corners, so the slot holds
    // q's corners (0, 1), (0, 0), (1, 1), (1, 0) with UVs (0, 0), (0, 1), (1, 0), (1, 1).
    const std::vector<int32_t> expected = {0,     65536, 0, 0,     0, 0,     0, 0, 0,     65536,
                                           65536, 65536, 0, 65536, 0, 65536, 0, 0, 65536, 65536};
    EXPECT_EQ(quadWords(quads.vertexBufferName(), 1), expected);

    // Five quads against a quota of 3: 3 draw (18 indices) and the message prints once.
    for (int i = 0; i < 5; ++i) quads.RenderAsQuad(q, 4);
    Platform::GLObserve::logDraws(true);
    out = qzk_test::captureStdout([&] { quads.Render(); });
    EXPECT_TRUE(sameDraws(Platform::GLObserve::drawLog(), {{4, 18}}));
    EXPECT_EQ(out, "QuadRenderService::Render: beyond the quota.\n");
}

// A red sprite in front of a perspective eye covers the screen's centre and
// not its corner.
TEST_F(RaceDisplayServices, SpriteReadsBackOnScreen) {
    initServices("4", "4");
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const uint8_t red[4] = {255, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
    // GL's default minifying filter uses mipmaps, and a texture with only level 0 would then be
    // incomplete and not sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // At depth 10 this frustum spans x -10..10 and y -7.5..7.5. With the centre at pixel (160,
    // 120), the +-2 sprite reaches about 32 pixels each way, so (200, 150) lies outside in x and
    // (170, 130) lies inside.
    glFrustumf(-1.0f, 1.0f, -0.75f, 0.75f, 1.0f, 100.0f);
    glMatrixMode(GL_MODELVIEW);
    Sprite s;
    s.texture = texture;
    s.scale = {4 * k1, 4 * k1};  // +-2 at depth 10: a fifth of the half width
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] {
        billboards.RenderAsBillboard(s);
        billboards.Render();
    });
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160 + 40, 120 + 30), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160 + 10, 120 + 10), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 5, 5), qzk_test::kBlack);
    glDeleteTextures(1, &texture);
}

}  // namespace
