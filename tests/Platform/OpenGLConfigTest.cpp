// The stand-in GL set-up gives a real Mesa OpenGL ES 1.1 context on a
// 320 x 240 surface; swaps are counted on their way to EGL.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <string>

#include "Platform/OpenGLConfig.h"
#include "Platform/Control/Display.h"

TEST(OpenGLConfigTest, MakesARealEs11ContextCurrent) {
    VeskOpenGLConfig config(4, 12);
    ASSERT_TRUE(config.IsValid());
    EXPECT_EQ(eglGetCurrentContext(), config.GetContext());
    std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    EXPECT_EQ(version.rfind("OpenGL ES-CM 1.1", 0), 0u) << version;
    EXPECT_NE(version.find("Mesa"), std::string::npos) << version;
    EXPECT_FALSE(renderer.empty());  // llvmpipe on a machine without a GPU

    EGLint w = 0, h = 0;
    eglQuerySurface(config.GetDisplay(), config.GetSurface(), EGL_WIDTH, &w);
    eglQuerySurface(config.GetDisplay(), config.GetSurface(), EGL_HEIGHT, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_EQ(depth, 16);
}

TEST(OpenGLConfigTest, DrawsAndReadsBackAndCountsSwaps) {
    VeskOpenGLConfig config(4, 12);
    ASSERT_TRUE(config.IsValid());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    uint64_t before = Platform::Display::swapCount();
    EXPECT_EQ(eglSwapBuffers(config.GetDisplay(), config.GetSurface()), EGL_TRUE);
    EXPECT_EQ(Platform::Display::swapCount(), before + 1);
    unsigned char px[4] = {};
    glReadPixels(160, 120, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[3], 255);
}

// A context made after another was deleted starts from GL's initial state:
// nothing the first one set or made carries over. Contexts are not kept for
// reuse here (test programs keep them), so each is made anew.
TEST(OpenGLConfigTest, ContextCanBeCreatedAgainAfterDeletion) {
    struct NoReuse {
        NoReuse() { Platform::Display::reuseContexts(false); }
        ~NoReuse() { Platform::Display::reuseContexts(true); }
    } noReuse;
    for (int i = 0; i < 2; ++i) {
        VeskOpenGLConfig config(4, 12);
        ASSERT_TRUE(config.IsValid());
        GLfloat clear[4] = {-1, -1, -1, -1};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(clear[0], 0.0f) << "context " << i;
        EXPECT_EQ(clear[3], 0.0f) << "context " << i;
        EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE) << "context " << i;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        EXPECT_EQ(texture, 1u) << "context " << i << ": a name of the deleted context is still taken";
        glBindTexture(GL_TEXTURE_2D, texture);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glEnable(GL_BLEND);
    }
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}
