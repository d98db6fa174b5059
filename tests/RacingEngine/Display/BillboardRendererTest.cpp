// The static billboard renderer in a real GL context: the batch quad read
// back through an orthographic view of the world x-y plane (10 pixels a
// unit, only z 5.4..5.6 visible), its turns about the race camera's viewing
// axis, the upright rotation, the texture-0 fallback, the port's record
// against GL, and the entry points that draw nothing.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <vector>

#include "General/Math/FxMtx.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "Platform/Control/GLObserve.h"
#include "RacingEngine/Display/BillboardRenderer.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/NTTexture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace billboard_renderer {

using qzk_test::kBlack, qzk_test::kRed, qzk_test::kGreen, qzk_test::kWhite;
using qzk_test::Rgba;
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr fx32 k1 = 4096;

GLint integer(GLenum which) {
    GLint v = -1;
    glGetIntegerv(which, &v);
    return v;
}

class BillboardRendererTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        CameraManager::init();
        // A 2 x 2 texture: top row red, green; bottom row blue, white
        // (bytes A, R, G, B).
        const uint8_t argb[16] = {255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255};
        ASSERT_EQ(glTexture.Load(argb, 2, 2, 32, "quadrants"), 0);
        glBindTexture(GL_TEXTURE_2D, glTexture.glName());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        texture.mCurrentTexture = &glTexture;
        BillboardRenderer::mTexture = &texture;
        // World x 0..32 and y -12..12 fill the screen; eye z = world z.
        glViewport(0, 0, 320, 240);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0.0f, 32.0f, -12.0f, 12.0f, -5.6f, -5.4f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override {
        BillboardRenderer::mTexture = nullptr;
        texture.mCurrentTexture = nullptr;
        BillboardRenderer::Destroy();
        BillboardRenderer::mCameraMtx = BillboardRenderer::mTrasposeCameraMtx = identity();
        CameraManager::exit();
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    static MtxFx43 identity() { return MtxFx43{{{k1, 0, 0}, {0, k1, 0}, {0, 0, k1}, {0, 0, 0}}}; }
    // The pixel of world point (x, y).
    static Rgba at(const std::vector<Rgba>& shot, double x, double y) {
        return qzk_test::pixelAt(shot, int(x * 10.0), int(120.0 - y * 10.0));
    }
    bool portAgreesWithGL() const {
        return GLPort::GGLState.texture == GLuint(integer(GL_TEXTURE_BINDING_2D)) &&
               GLPort::GGLState.vertexBuffer == GLuint(integer(GL_ARRAY_BUFFER_BINDING)) &&
               GLPort::GGLState.indexBuffer == GLuint(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING)) &&
               (GLPort::GGLState.vertexArray != 0) == (glIsEnabled(GL_VERTEX_ARRAY) == GL_TRUE) &&
               (GLPort::GGLState.texCoordArray != 0) == (glIsEnabled(GL_TEXTURE_COORD_ARRAY) == GL_TRUE) &&
               (GLPort::GGLState.colorArray != 0) == (glIsEnabled(GL_COLOR_ARRAY) == GL_TRUE) &&
               (GLPort::GGLState.normalArray != 0) == (glIsEnabled(GL_NORMAL_ARRAY) == GL_TRUE);
    }

    GLTexture glTexture;
    NTTexture texture;
};

// Size 1.0 at (10, 0, 5): corners x 9..11, y -1..1 at z 5.5, texture
// coordinate (0, 0) (red) at (9, 1).
TEST_F(BillboardRendererTest, AQuadOfSizeOneIsTwoUnitsWideHalfAUnitAlongZ) {
    const std::vector<Rgba> shot = qzk_test::screenShot([] {
        BillboardRenderer::batchRenderBegin();
        BillboardRenderer::batchRender(k1, VecFx32{10 * k1, 0, 5 * k1}, False, 0);
        BillboardRenderer::batchRenderEnd();
    });
    EXPECT_EQ(at(shot, 9.2, 0.8), kRed);
    EXPECT_EQ(at(shot, 10.8, 0.8), kGreen);
    EXPECT_EQ(at(shot, 9.2, -0.8), kBlue);
    EXPECT_EQ(at(shot, 10.8, -0.8), kWhite);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{8.8, 0}, {11.2, 0}, {10, 1.2}, {10, -1.2}})
        EXPECT_EQ(at(shot, x, y), kBlack) << x << " " << y;
    // Size 2.0: the half extent is size x size, 4 units, at 0.5 x size
    // along z.
    const std::vector<Rgba> big = qzk_test::screenShot([] {
        BillboardRenderer::batchRender(2 * k1, VecFx32{16 * k1, 0, int32_t(4.5 * k1)}, False, 0);
    });
    EXPECT_EQ(at(big, 12.2, 3.8), kRed);
    EXPECT_EQ(at(big, 19.8, -3.8), kWhite);
    EXPECT_EQ(at(big, 20.2, 0), kBlack);
    EXPECT_EQ(at(big, 16, 4.2), kBlack);
    // At z 5: the quad lies at 6, outside the visible slab.
    const std::vector<Rgba> deep = qzk_test::screenShot([] {
        BillboardRenderer::batchRender(2 * k1, VecFx32{16 * k1, 0, 5 * k1}, False, 0);
    });
    EXPECT_EQ(at(deep, 16, 0), kBlack);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST_F(BillboardRendererTest, TheAngleTurnsTheQuadAboutTheViewingAxis) {
    // The race camera looks along z: a quarter turn takes (x, y) to (-y, x),
    // so the red top-left corner goes to the bottom left.
    const std::vector<Rgba> quarter = qzk_test::screenShot([] {
        BillboardRenderer::batchRender(k1, VecFx32{10 * k1, 0, 5 * k1}, False, 16384);
    });
    EXPECT_EQ(at(quarter, 9.2, -0.8), kRed);
    EXPECT_EQ(at(quarter, 9.2, 0.8), kGreen);
    EXPECT_EQ(at(quarter, 10.8, -0.8), kBlue);
    EXPECT_EQ(at(quarter, 10.8, 0.8), kWhite);

    // An eighth turn, then none: the first is a diamond reaching 1.41 along
    // the axes, the second stays square.
    const std::vector<Rgba> two = qzk_test::screenShot([] {
        BillboardRenderer::batchRender(k1, VecFx32{10 * k1, 0, 5 * k1}, False, 8192);
        BillboardRenderer::batchRender(k1, VecFx32{20 * k1, 0, 5 * k1}, False, 0);
    });
    EXPECT_NE(at(two, 11.3, 0), kBlack);
    EXPECT_NE(at(two, 10, 1.3), kBlack);
    EXPECT_EQ(at(two, 10.85, 0.85), kBlack);
    EXPECT_NE(at(two, 20.85, 0.85), kBlack);
    EXPECT_EQ(at(two, 21.3, 0), kBlack);
    EXPECT_EQ(at(two, 20, 1.3), kBlack);
}

// The horizontal billboard (rotate True) seen through a deep slab: the
// square (+-1, 0.5, +-1) tilted by A = 27.459 degrees about x lies at
// y' = 0.5 cos A - z sin A, from -0.0175 (z = 1, the red and green corners)
// to 0.9048 (z = -1, blue and white). Turned 45 degrees about y first, the
// band slants: its top row reaches x' = -1.10, its bottom row 1.41.
TEST_F(BillboardRendererTest, TheHorizontalBillboardIsTiltedTowardsTheCameraAndTurned) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0.0f, 32.0f, -12.0f, 12.0f, -100.0f, 100.0f);
    glMatrixMode(GL_MODELVIEW);
    const std::vector<Rgba> flat = qzk_test::screenShot([] {
        BillboardRenderer::batchRender(k1, VecFx32{16 * k1, 0, 0}, True, 0);
    });
    EXPECT_EQ(at(flat, 15.5, 0.05), kRed);
    EXPECT_EQ(at(flat, 16.5, 0.05), kGreen);
    EXPECT_EQ(at(flat, 15.5, 0.85), kBlue);
    EXPECT_EQ(at(flat, 16.5, 0.85), kWhite);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{16, 0.95}, {16, -0.1}, {14.85, 0.5}, {17.15, 0.5}})
        EXPECT_EQ(at(flat, x, y), kBlack) << x << " " << y;

    const std::vector<Rgba> turned = qzk_test::screenShot([] {
        BillboardRenderer::batchRender(k1, VecFx32{16 * k1, 0, 0}, True, 8192);
    });
    EXPECT_NE(at(turned, 14.95, 0.85), kBlack);
    EXPECT_NE(at(turned, 17.35, 0.05), kBlack);
    EXPECT_EQ(at(turned, 17.35, 0.85), kBlack);
    EXPECT_EQ(at(turned, 14.95, 0.05), kBlack);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

// The unit quad scaled by 4 at (16, 0, 0): red top left, white bottom
// right; a quarter turn about z takes red to the bottom left. Blending is
// left as it was.
TEST_F(BillboardRendererTest, TheDisplayListBillboardIsTheScaledUnitQuadTurnedByItsAngles) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0.0f, 32.0f, -12.0f, 12.0f, -100.0f, 100.0f);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_BLEND);
    const std::vector<Rgba> plain = qzk_test::screenShot([] {
        BillboardRenderer::batchRenderDisplayList(VecFx32{16 * k1, 0, 0}, nullptr, 0, 0, 0, 0, 0, 4 * k1);
    });
    EXPECT_EQ(at(plain, 15, 1), kRed);
    EXPECT_EQ(at(plain, 17, 1), kGreen);
    EXPECT_EQ(at(plain, 15, -1), kBlue);
    EXPECT_EQ(at(plain, 17, -1), kWhite);
    EXPECT_EQ(at(plain, 18.5, 0), kBlack);
    EXPECT_EQ(at(plain, 16, 2.5), kBlack);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(portAgreesWithGL());

    const std::vector<Rgba> quarter = qzk_test::screenShot([] {
        BillboardRenderer::batchRenderDisplayList(VecFx32{16 * k1, 0, 0}, nullptr, 0, 0, 0, 16384, 0, 4 * k1);
    });
    EXPECT_EQ(at(quarter, 15, -1), kRed);
    EXPECT_EQ(at(quarter, 17, 1), kWhite);
    // A half turn about x flips it upside down: red to the bottom left.
    const std::vector<Rgba> flipped = qzk_test::screenShot([] {
        BillboardRenderer::batchRenderDisplayList(VecFx32{16 * k1, 0, 0}, nullptr, 0, 32768, 0, 0, 0, 4 * k1);
    });
    EXPECT_EQ(at(flipped, 15, -1), kRed);
    EXPECT_EQ(at(flipped, 17, 1), kWhite);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST_F(BillboardRendererTest, TheUprightRotationFollowsTheHeadingNotThePitch) {
    // 30 degrees about x: the pitch is dropped, the upright rotation is the
    // identity; the translation row is kept.
    MtxFx43 pitch;
    MTX_RotX43_(&pitch, 2048, 3547);
    pitch.m[3][0] = 7 * k1;
    pitch.m[3][2] = -3 * k1;
    BillboardRenderer::setCameraMatrix(pitch);
    const MtxFx43 expected{{{k1, 0, 0}, {0, k1, 0}, {0, 0, k1}, {7 * k1, 0, -3 * k1}}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(BillboardRenderer::mTrasposeCameraMtx.m[i][j], expected.m[i][j]) << i << j;
    EXPECT_EQ(BillboardRenderer::mCameraMtx.m[1][1], 3547);

    // A quarter turn about y (rows (0, 0, -1), (0, 1, 0), (1, 0, 0)): right
    // axis A = (0, 0, 1), viewing axis B = (-1, 0, 0), C = B x A = (0, 1, 0).
    const MtxFx43 yaw{{{0, 0, -k1}, {0, k1, 0}, {k1, 0, 0}, {0, 0, 0}}};
    BillboardRenderer::setCameraMatrix(yaw);
    const MtxFx43 rows{{{0, 0, k1}, {0, k1, 0}, {-k1, 0, 0}, {0, 0, 0}}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(BillboardRenderer::mTrasposeCameraMtx.m[i][j], rows.m[i][j]) << i << j;

    // batchRenderBegin puts the upright rotation into the camera matrix.
    BillboardRenderer::batchRenderBegin();
    BillboardRenderer::batchRenderEnd();
    EXPECT_EQ(BillboardRenderer::mCameraMtx.m[2][0], -k1);
}

// A null texture binds texture 0 (the quad draws untextured, white), and the
// draw leaves the port's record agreeing with GL, with no buffer bound.
TEST_F(BillboardRendererTest, ANullTextureBindsNoneAndThePortAgreesWithGL) {
    BillboardRenderer::Initialize();
    EXPECT_NE(BillboardRenderer::mOglVb, 0u);
    EXPECT_EQ(GLuint(integer(GL_ARRAY_BUFFER_BINDING)), BillboardRenderer::mOglVb);
    EXPECT_TRUE(portAgreesWithGL());
    GLPort::tglEnableClientState_ColorArray();
    GLPort::tglBindTexture(GL_TEXTURE_2D, glTexture.glName());
    std::vector<Rgba> shot = qzk_test::screenShot([] {
        BillboardRenderer::batchRender(k1, VecFx32{10 * k1, 0, 5 * k1}, False, 0);
    });
    EXPECT_EQ(at(shot, 9.2, 0.8), kRed);
    EXPECT_TRUE(portAgreesWithGL());
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(GLPort::GGLState.colorArray, 0u);

    BillboardRenderer::mTexture = nullptr;
    shot = qzk_test::screenShot([] { BillboardRenderer::batchRender(k1, VecFx32{10 * k1, 0, 5 * k1}, False, 0); });
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(at(shot, 9.2, 0.8), kWhite);
    EXPECT_TRUE(portAgreesWithGL());
    // A later bind through the port reaches GL.
    GLPort::tglBindTexture(GL_TEXTURE_2D, glTexture.glName());
    EXPECT_EQ(GLuint(integer(GL_TEXTURE_BINDING_2D)), glTexture.glName());

    // The unit quad drawn through its buffers, scaled 2 x 2 at (10, 0, 5.5).
    shot = qzk_test::screenShot([&] {
        BillboardRenderer::ImproveRender(VecFx32{10 * k1, 0, int32_t(5.5 * k1)}, 2 * k1, 2 * k1, glTexture.glName());
    });
    EXPECT_EQ(at(shot, 9.2, 0.8), kRed);
    EXPECT_EQ(at(shot, 10.8, -0.8), kWhite);
    EXPECT_EQ(at(shot, 11.2, 0), kBlack);
    EXPECT_TRUE(portAgreesWithGL());
    BillboardRenderer::Destroy();
    EXPECT_EQ(BillboardRenderer::mOglVb, 0u);
    EXPECT_TRUE(portAgreesWithGL());
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST_F(BillboardRendererTest, TheEmptyEntryPointsChangeNoGLState) {
    struct Snapshot {
        GLfixed modelView[16];
        GLint texture, arrayBuffer;
        GLboolean blend, tex2d, vertexArray, texCoordArray;
        bool operator==(const Snapshot& o) const {
            for (int i = 0; i < 16; ++i)
                if (modelView[i] != o.modelView[i]) return false;
            return texture == o.texture && arrayBuffer == o.arrayBuffer && blend == o.blend && tex2d == o.tex2d &&
                   vertexArray == o.vertexArray && texCoordArray == o.texCoordArray;
        }
    };
    auto snapshot = [] {
        Snapshot s;
        glGetFixedv(GL_MODELVIEW_MATRIX, s.modelView);
        s.texture = integer(GL_TEXTURE_BINDING_2D);
        s.arrayBuffer = integer(GL_ARRAY_BUFFER_BINDING);
        s.blend = glIsEnabled(GL_BLEND);
        s.tex2d = glIsEnabled(GL_TEXTURE_2D);
        s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
        s.texCoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
        return s;
    };
    glTranslatef(1.0f, 2.0f, 3.0f);
    const Snapshot before = snapshot();
    const uint64_t draws = Platform::GLObserve::drawCount();
    const VecFx32 p{10 * k1, 0, 5 * k1};
    unsigned char data[4] = {0};
    BillboardRenderer::render(k1, k1, p, 1, 2, 3);
    BillboardRenderer::renderRotate(k1, k1, p, 8192);
    BillboardRenderer::render2(k1, k1, p, True);
    BillboardRenderer::render2DisplayList(p, k1, k1, data, 4, True);
    BillboardRenderer::batchRenderTriangle(k1, k1, p, 1, 2, 3, 4, 5);
    BillboardRenderer::batchRenderQuad(k1, p, 1, 2, 3, 4, 5);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(Platform::GLObserve::drawCount(), draws);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

}  // namespace billboard_renderer
