// The GL state port skips binds and client-array switches that would change
// nothing by its own record, even when GL was changed behind its back; the
// render-state scope puts back what it saw.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstdint>

#include <EGL/egl.h>

#include "General/Base/SysApplication.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/RenderStateStack.h"
#include "Platform/Control/Display.h"
#include "Platform/OpenGLConfig.h"
#include "tests/Support/GLTestSupport.h"

namespace {

// Each test gets a GL context, two buffer names to bind and the port's record reset to match.
class GLPortTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Each test has a fresh context, whose state is the port's start.
        GLPort::GGLState = GLPort::GLStateBlock(0);
        glGenBuffers(2, buffers);
    }
    void TearDown() override { glDeleteBuffers(2, buffers); }
    // Reads one integer state; -1 remains if the query writes nothing.
    GLint integer(GLenum which) {
        GLint value = -1;
        glGetIntegerv(which, &value);
        return value;
    }
    GLuint buffers[2] = {};
};

}  // namespace

TEST_F(GLPortTest, TheRecordStartsEmpty) {
    // The constructor argument reaches none of the recorded arrays or bindings: all start at zero,
    // disabled and unbound.
    GLPort::GLStateBlock block(12345);
    EXPECT_EQ(block.vertexArray + block.normalArray + block.texCoordArray + block.colorArray, 0u);
    EXPECT_EQ(block.vertexBuffer + block.indexBuffer + block.texture, 0u);
}

TEST_F(GLPortTest, BuffersAreBoundOnlyWhenTheNameChanges) {
    // A return of 1 means the bind reached GL; 0 means the record already held this name and the
    // call was skipped.
    EXPECT_EQ(GLPort::tglBindVertexBuffer(buffers[0]), 1);
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffers[0]));
    EXPECT_EQ(GLPort::tglBindVertexBuffer(buffers[0]), 0);
    // Bound behind the port's back: the port still believes its own record.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    // The record still says buffers[0], so the port skips the call and GL keeps buffers[1].
    EXPECT_EQ(GLPort::tglBindVertexBuffer(buffers[0]), 0);
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffers[1]));
    // 0 differs from the record, so this bind goes through and brings GL back in line.
    EXPECT_EQ(GLPort::tglBindVertexBuffer(0), 1);
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);

    // The index-buffer record starts at 0, so binding 0 is skipped.
    EXPECT_EQ(GLPort::tglBindIndexBuffer(0), 0);
    EXPECT_EQ(GLPort::tglBindIndexBuffer(buffers[1]), 1);
    EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffers[1]));
    EXPECT_EQ(GLPort::tglBindIndexBuffer(buffers[1]), 0);
    // Each binding has its own field in the record.
    EXPECT_EQ(GLPort::GGLState.vertexBuffer, 0u);
    EXPECT_EQ(GLPort::GGLState.indexBuffer, buffers[1]);
}

TEST_F(GLPortTest, TexturesCompareByNameOnly) {
    GLuint textures[2];
    glGenTextures(2, textures);
    EXPECT_EQ(GLPort::tglBindTexture(GL_TEXTURE_2D, textures[0]), 1);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[0]));
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    // The check looks only at the record, never at what GL holds.
    EXPECT_EQ(GLPort::tglBindTexture(GL_TEXTURE_2D, textures[0]), 0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[1]));
    // Another target with the recorded name makes no call either.
    EXPECT_EQ(GLPort::tglBindTexture(0x8513 /* a cube-map target */, textures[0]), 0);
    // No GL error shows nothing reached GL for the other target.
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(GLPort::tglBindTexture(GL_TEXTURE_2D, textures[1]), 1);
    EXPECT_EQ(GLPort::GGLState.texture, textures[1]);
    glDeleteTextures(2, textures);
}

TEST_F(GLPortTest, ClientArraysSwitchOnlyOnAChange) {
    struct Array {
        int (*enable)();
        int (*disable)();
        GLenum cap;
        // The record field each pair flips, so one loop checks all four arrays.
        uint32_t GLPort::GLStateBlock::*flag;
    } arrays[] = {
        {GLPort::tglEnableClientState_VertexArray, GLPort::tglDisableClientState_VertexArray, GL_VERTEX_ARRAY,
         &GLPort::GLStateBlock::vertexArray},
        {GLPort::tglEnableClientState_NormalArray, GLPort::tglDisableClientState_NormalArray, GL_NORMAL_ARRAY,
         &GLPort::GLStateBlock::normalArray},
        {GLPort::tglEnableClientState_TextureCoordArray, GLPort::tglDisableClientState_TextureCoordArray,
         GL_TEXTURE_COORD_ARRAY, &GLPort::GLStateBlock::texCoordArray},
        {GLPort::tglEnableClientState_ColorArray, GLPort::tglDisableClientState_ColorArray, GL_COLOR_ARRAY,
         &GLPort::GLStateBlock::colorArray},
    };
    for (const Array& a : arrays) {
        SCOPED_TRACE(a.cap);
        // At the start every array counts as disabled.
        EXPECT_EQ(a.disable(), 0);
        EXPECT_EQ(a.enable(), 1);
        EXPECT_TRUE(glIsEnabled(a.cap));
        EXPECT_EQ(GLPort::GGLState.*a.flag, 1u);
        // A second enable finds the record already set and is skipped.
        EXPECT_EQ(a.enable(), 0);
        // Disabled directly: the port's enable is skipped and GL stays off.
        glDisableClientState(a.cap);
        EXPECT_EQ(a.enable(), 0);
        EXPECT_FALSE(glIsEnabled(a.cap));
        // The record still says enabled, so this disable goes through.
        EXPECT_EQ(a.disable(), 1);
        EXPECT_EQ(a.disable(), 0);
        EXPECT_EQ(GLPort::GGLState.*a.flag, 0u);
    }
}

TEST(GLPortTransformTest, RoundsEachProductAndAddsTheTranslation) {
    const int m[4][4] = {{0x10000, 0x8000, -0x18000, 0},
                         {0x20000, 0x7FFFFFFF, 3, 0},
                         {-0x10001, 0x12345, 0x40000000, 0},
                         {0x50000, -0x30000, 0x7FFFFFFF, 0x10000}};
    const int vs[][3] = {{0x10000, 0x20000, 0x30000}, {-0x18000, 0x7FFFFFFF, INT32_MIN}, {1, -1, 0x8000}};
    for (const auto& v : vs) {
        int out[3] = {};
        // v is a row vector: out[j] = m[3][j] + Σ round(v[i]·m[i][j] / 65536). Worked, first
        // vector, j = 0: 0x10000 + 0x40000 + (-0x30003) + 0x50000 = 0x6FFFD.
        GLPort::tglVector3TransformCoord_4x4(out, v, m);
        for (int j = 0; j < 3; ++j) {
            // Reference: 128-bit products, each rounded (floor of x + 1/2),
            // the sum reduced to 32 bits two's complement.
            __int128 sum = m[3][j];
            for (int i = 0; i < 3; ++i) {
                __int128 p = static_cast<__int128>(v[i]) * m[i][j] + 0x8000;
                // C++ division truncates toward zero, so a negative value is offset before
                // dividing to get the floor.
                __int128 q = p >= 0 ? p / 65536 : -((-p + 65535) / 65536);
                sum += q;
            }
            // Entries such as 0x7FFFFFFF take the sum past 32 bits, so only the low 32 bits of the
            // exact sum are compared.
            uint32_t low = static_cast<uint32_t>(static_cast<unsigned __int128>(sum) & 0xFFFFFFFFu);
            EXPECT_EQ(static_cast<uint32_t>(out[j]), low) << j;
        }
    }
}

// ---- RenderStateStack -------------------------------------------------------

using RenderStateStackTest = qzk_test::GLContextTest;

TEST_F(RenderStateStackTest, RestoresWhatItRecorded) {
    // Colour, texture env mode, blending with its factors, 2D texturing and depth test are set
    // here, changed inside the scope, and must read back as before.
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glColor4x(0x10000, 0x8000, 0x4000, 0x2000);
    {
        // The scope records the state on construction and writes it back on destruction.
        RenderStateStack saved;
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glColor4x(0, 0, 0, 0);
    }
    GLfixed mode = 0;
    glGetTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_DECAL);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint factor = 0;
    glGetIntegerv(GL_BLEND_SRC, &factor);
    EXPECT_EQ(factor, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &factor);
    EXPECT_EQ(factor, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLfixed color[4] = {};
    glGetFixedv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[0], 0x10000);
    EXPECT_EQ(color[1], 0x8000);
    EXPECT_EQ(color[2], 0x4000);
    EXPECT_EQ(color[3], 0x2000);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderStateStackTest, BlendingOffStaysOffWithoutTouchingTheFactors) {
    glDisable(GL_BLEND);
    // The factors are set while blending is off.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    {
        RenderStateStack saved;
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The factors are not restored: the scope never read them.
    GLint factor = 0;
    glGetIntegerv(GL_BLEND_SRC, &factor);
    EXPECT_EQ(factor, GL_ONE);
}

TEST_F(RenderStateStackTest, TheColourLosesItsFourLowestBitsAndNestedScopesUnwindInOrder) {
    // In 16.16, 0x8001 and 0x800F both come back as 0x8000 and 0x1 as 0, since the restored colour
    // drops its lowest four bits; 0x10000 has none to lose.
    glColor4x(0x8001, 0x800F, 0x10000, 0x1);
    {
        RenderStateStack outer;
        glEnable(GL_DEPTH_TEST);
        {
            RenderStateStack inner;
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_TEXTURE_2D);
        }
        // The inner scope puts back what it saw, depth test on as the outer scope had set it.
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    }
    // The outer scope then puts depth test back off, as at its own start.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLfixed color[4] = {};
    glGetFixedv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[0], 0x8000);
    EXPECT_EQ(color[1], 0x8000);
    EXPECT_EQ(color[2], 0x10000);
    EXPECT_EQ(color[3], 0);
}

namespace {

// An application object that shows frames on the test's own EGL surface,
// registered while it lives.
class SwappingApplication : public sys::IApplication {
public:
    // Registers itself on construction and withdraws on destruction, so the port can reach it only
    // while the object lives.
    explicit SwappingApplication(VeskOpenGLConfig& config) : mConfig(config) { sys::registerApplication(this); }
    ~SwappingApplication() { sys::withdrawApplication(this); }
    uint32_t getSystemPlayerID() const override { return 0; }
    void pushApp(const char*) override {}
    void popApp() override {}
    float getTotalTime() const override { return 0.0f; }
    float getStepTime() const override { return 0.0f; }
    void resetTime() override {}
    float getAbsoluteTime() const override { return 0.0f; }
    // The one member that acts: it swaps the test context's EGL display and surface.
    void swapBuffers() override { eglSwapBuffers(mConfig.GetDisplay(), mConfig.GetSurface()); }

private:
    VeskOpenGLConfig& mConfig;
};

}  // namespace

// The port's swap reaches EGL only through the registered application.
TEST_F(GLPortTest, SwapBuffersGoesThroughTheRegisteredApplication) {
    // swapCount counts the swaps that reach the display.
    const uint64_t before = Platform::Display::swapCount();
    GLPort::tglSwapBuffers();
    // With no application registered, the port's swap does nothing.
    EXPECT_EQ(Platform::Display::swapCount(), before);
    {
        SwappingApplication app(config());
        GLPort::tglSwapBuffers();
        // Each swap through the registered application adds 1.
        EXPECT_EQ(Platform::Display::swapCount(), before + 1);
        GLPort::tglSwapBuffers();
        EXPECT_EQ(Platform::Display::swapCount(), before + 2);
    }
    // After withdrawal, swaps stop reaching EGL again.
    GLPort::tglSwapBuffers();
    EXPECT_EQ(Platform::Display::swapCount(), before + 2);
}
