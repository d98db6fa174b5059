// The heads-up display's batch renderer drawn into a real headless context
// and read back: quad corners and texture corners, draw order by texture then
// registration, the colour bytes, the 50-quad limit and the registry's traces.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <string>
#include <utility>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/HudRender.h"
#include "tests/Support/GLTestSupport.h"

namespace hud_render_test {

using qzk_test::kBlack;
using qzk_test::kBlue;
using qzk_test::kGreen;
using qzk_test::kRed;
using qzk_test::kWhite;
using qzk_test::Rgba;

constexpr fx32 px(int pixels) { return pixels << 12; }

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class HudRenderTest : public qzk_test::GLContextTest {
protected:
    // Each case has a fresh context: the GL state port's record of what is
    // bound and enabled starts fresh too (a record left by an earlier case
    // skips calls the new context needs).
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    void TearDown() override {
        hud.unInit();
        for (GLuint t : textures) glDeleteTextures(1, &t);
    }

    // A nearest-sampled texture of width x height texels, top row first.
    GLuint texture(int width, int height, const std::vector<Rgba>& texels) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        textures.push_back(t);
        return t;
    }
    GLuint white() { return texture(1, 1, {kWhite}); }

    // The whole texture on the rectangle (x, y, w, h) in pixels.
    HudObject& object(GLuint tex, int x, int y, int w, int h) {
        HudObject& o = objects.emplace_back();
        o.mTextureId = tex;
        o.mRightU = 4096;
        o.mBottomV = 4096;
        o.mX = px(x);
        o.mY = px(y);
        o.mWidth = px(w);
        o.mHeight = px(h);
        return o;
    }

    std::vector<Rgba> draw() {
        return qzk_test::screenShot([&] { hud.render(); });
    }

    HudRender hud;
    std::vector<GLuint> textures;
    std::vector<HudObject> objects = [] {
        std::vector<HudObject> v;
        v.reserve(64);
        return v;
    }();
};

TEST(HudObjectTest, DefaultsToAnOpaqueWhiteVisibleEmptyRectangle) {
    HudObject o;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    o.getColor(r, g, b, a);
    EXPECT_EQ((Rgba{r, g, b, a}), kWhite);
    EXPECT_EQ(o.mVisible, 1);
    EXPECT_EQ(o.getTextureId(), 0u);
    EXPECT_EQ(o.mWidth, 0);
    o.setColor(255, 0, 0, 128);
    EXPECT_EQ(o.mColor, 0x800000FFu);
    o.getColor(r, g, b, a);
    EXPECT_EQ((Rgba{r, g, b, a}), (Rgba{255, 0, 0, 128}));
}

// A 2 x 2 texture on a 40 x 20 rectangle: each texel covers one quarter, the
// first uploaded row at the top, the first column at the left.
TEST_F(HudRenderTest, DrawsTheTextureRectangleOnTheScreenRectangle) {
    hud.init();
    HudObject& o = object(texture(2, 2, {kRed, kGreen, kBlue, kWhite}), 100, 50, 40, 20);
    hud.registerHudObject(&o);
    auto shot = draw();
    EXPECT_EQ(pixelAt(shot, 100, 50), kRed);
    EXPECT_EQ(pixelAt(shot, 139, 50), kGreen);
    EXPECT_EQ(pixelAt(shot, 100, 69), kBlue);
    EXPECT_EQ(pixelAt(shot, 139, 69), kWhite);
    EXPECT_EQ(pixelAt(shot, 99, 55), kBlack);
    EXPECT_EQ(pixelAt(shot, 140, 55), kBlack);
    EXPECT_EQ(pixelAt(shot, 120, 49), kBlack);
    EXPECT_EQ(pixelAt(shot, 120, 70), kBlack);
    // The right half of the texture only, over the whole rectangle.
    o.mLeftU = 2048;
    o.mTopV = 2048;
    shot = draw();
    EXPECT_EQ(pixelAt(shot, 101, 51), kWhite);
    EXPECT_EQ(pixelAt(shot, 138, 68), kWhite);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// setColor(255, 0, 0, 128) reaches the vertices as the bytes 255, 0, 0, 128:
// over green with source-alpha blending the pixel is 255 x 128/255 red and
// 255 x 127/255 green.
TEST_F(HudRenderTest, ColourBytesReachTheVertices) {
    hud.init();
    HudObject& o = object(white(), 10, 10, 20, 20);
    o.setColor(255, 0, 0, 128);
    hud.registerHudObject(&o);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    auto shot = qzk_test::screenShot([&] { hud.render(); }, kGreen);
    const Rgba p = pixelAt(shot, 20, 20);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.g, 127, 1);
    EXPECT_EQ(p.b, 0);
    EXPECT_EQ(pixelAt(shot, 5, 5), kGreen);
}

// Textures draw in ascending name whatever the registration order; on one
// texture the later registration covers the earlier.
TEST_F(HudRenderTest, DrawOrderIsTextureNameThenRegistration) {
    hud.init();
    GLuint a = white();
    GLuint b = white();
    const GLuint low = a < b ? a : b;
    const GLuint high = a < b ? b : a;
    HudObject& top = object(high, 0, 0, 40, 40);
    top.setColor(0, 0, 255, 255);
    HudObject& under = object(low, 20, 20, 40, 40);
    under.setColor(255, 0, 0, 255);
    HudObject& first = object(low, 100, 100, 40, 40);
    first.setColor(0, 255, 0, 255);
    HudObject& second = object(low, 120, 120, 40, 40);
    second.setColor(255, 0, 0, 255);
    for (HudObject* o : {&top, &under, &first, &second}) hud.registerHudObject(o);
    auto shot = draw();
    EXPECT_EQ(pixelAt(shot, 30, 30), kBlue);  // the later, smaller name lies underneath
    EXPECT_EQ(pixelAt(shot, 50, 50), kRed);
    EXPECT_EQ(pixelAt(shot, 110, 110), kGreen);
    EXPECT_EQ(pixelAt(shot, 130, 130), kRed);  // the second of one texture covers the first
}

TEST_F(HudRenderTest, InvisibleObjectsAndAnEmptyRegistryDrawNothingAndKeepTheMatrices) {
    hud.init();
    GLint projectionDepth = 0, modelDepth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelDepth);
    auto shot = draw();
    EXPECT_EQ(pixelAt(shot, 160, 120), kBlack);
    GLuint t = white();
    for (int i = 0; i < 3; ++i) {
        HudObject& o = object(t, i * 50, 0, 40, 240);
        o.mVisible = 0;
        hud.registerHudObject(&o);
    }
    shot = draw();
    for (int x = 0; x < 320; x += 7) ASSERT_EQ(pixelAt(shot, x, 120), kBlack) << x;
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, modelDepth);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A renderer that set its arrays once (only the vertex array, the texture
// coordinate given per draw) draws again after the display: it must sample
// its own texel, in its own colour. Left enabled, the display's texture
// coordinate and colour arrays would feed it the display's quad (green right
// half, blue tint), as the race's road became one flat colour.
TEST_F(HudRenderTest, TheNextFramesDrawFindsTheClientArraysAsItLeftThem) {
    hud.init();
    HudObject& o = object(texture(2, 2, {kRed, kGreen, kBlue, kWhite}), 10, 10, 20, 20);
    o.setColor(0, 0, 255, 255);
    hud.registerHudObject(&o);
    const GLuint road = texture(2, 1, {kRed, kGreen});
    const GLshort corners[8] = {200, 100, 200, 140, 240, 100, 240, 140};
    auto shot = qzk_test::screenShot([&] {
        GLPort::tglDisableClientState_ColorArray();
        GLPort::tglDisableClientState_NormalArray();
        GLPort::tglDisableClientState_TextureCoordArray();
        GLPort::tglEnableClientState_VertexArray();
        hud.render();
        glBindTexture(GL_TEXTURE_2D, road);
        GLPort::GGLState.texture = road;
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glMultiTexCoord4f(GL_TEXTURE0, 0.25f, 0.5f, 0.0f, 1.0f);
        glVertexPointer(2, GL_SHORT, 0, corners);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    });
    EXPECT_EQ(pixelAt(shot, 12, 28), kBlue);  // the display's own quad: blue texel, blue colour
    const std::pair<int, int> inside[] = {{201, 101}, {238, 101}, {201, 138}, {238, 138}, {220, 120}};
    for (const auto& [x, y] : inside) EXPECT_EQ(pixelAt(shot, x, y), kRed) << x << "," << y;
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(GLPort::GGLState.colorArray, 0u);
    EXPECT_EQ(GLPort::GGLState.texCoordArray, 0u);
    EXPECT_EQ(GLPort::GGLState.vertexArray, 1u);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// 51 visible cells on one texture: the first 50 registered are drawn, the
// 51st is not, the message comes once a frame; a second texture still draws.
TEST_F(HudRenderTest, FiftyOneObjectsOfOneTextureDrawFifty) {
    hud.init();
    GLuint t = white();
    for (int i = 0; i < 51; ++i) hud.registerHudObject(&object(t, (i % 10) * 30, (i / 10) * 30, 20, 20));
    HudObject& hidden = object(t, 0, 200, 20, 20);
    hidden.mVisible = 0;
    hud.registerHudObject(&hidden);  // invisible ones do not count
    HudObject& other = object(texture(1, 1, {kBlue}), 300, 200, 10, 10);
    hud.registerHudObject(&other);
    testing::internal::CaptureStdout();
    auto shot = draw();
    draw();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(out, "Oh, too much hud object, need enlarge vertex number in hud manager.\n"), 2);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pixelAt(shot, (i % 10) * 30 + 10, (i / 10) * 30 + 10), kWhite) << i;
    EXPECT_EQ(pixelAt(shot, 10, 160), kBlack);  // the 51st
    EXPECT_EQ(pixelAt(shot, 305, 205), kBlue);
}

TEST_F(HudRenderTest, RegistryTracesTwiceRegisteredAndUnknownObjects) {
    GLuint t = white();
    HudObject& a = object(t, 0, 0, 10, 10);
    HudObject& b = object(t, 20, 0, 10, 10);
    HudObject& c = object(t, 40, 0, 10, 10);
    HudObject stranger;
    stranger.mTextureId = t + 100;
    testing::internal::CaptureStdout();
    for (HudObject* o : {&a, &b, &a, &c}) hud.registerHudObject(o);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(out, "Can't register hudObject multi-time.\n"), 1);
    ASSERT_NE(hud.objectsOf(t), nullptr);
    EXPECT_EQ(*hud.objectsOf(t), (std::list<HudObject*>{&a, &b, &c}));

    testing::internal::CaptureStdout();
    hud.unRegisterHudObject(&b);
    hud.unRegisterHudObject(&b);
    hud.unRegisterHudObject(&stranger);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(out, "Can't unregister hudObject that don't exist in HudManager.\n"), 2);
    EXPECT_EQ(*hud.objectsOf(t), (std::list<HudObject*>{&a, &c}));
    hud.unRegisterHudObject(&a);
    hud.unRegisterHudObject(&c);
    ASSERT_NE(hud.objectsOf(t), nullptr);  // an emptied list stays
    EXPECT_TRUE(hud.objectsOf(t)->empty());
}

// An object whose texture changed while registered stops the program at
// the renderer's invariant rather than drawing it with the wrong texture.
TEST_F(HudRenderTest, TextureChangedWhileRegisteredStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    hud.init();
    HudObject& o = object(white(), 0, 0, 10, 10);
    hud.registerHudObject(&o);
    o.mTextureId += 1000;
    EXPECT_DEATH(hud.render(), "object->getTextureId\\(\\) == objectsTextureMapIter->first");
}

TEST_F(HudRenderTest, UnInitEmptiesTheRegistryAndDeletesTheBuffers) {
    hud.init();
    const GLuint vertex = hud.vertexBuffer();
    const GLuint index = hud.indexBuffer();
    ASSERT_NE(vertex, 0u);
    ASSERT_NE(index, 0u);
    EXPECT_TRUE(glIsBuffer(vertex));
    HudObject& o = object(white(), 0, 0, 10, 10);
    hud.registerHudObject(&o);
    hud.unInit();
    EXPECT_EQ(hud.vertexBuffer(), 0u);
    EXPECT_EQ(hud.indexBuffer(), 0u);
    EXPECT_FALSE(glIsBuffer(vertex));
    EXPECT_FALSE(glIsBuffer(index));
    EXPECT_EQ(hud.objectsOf(o.mTextureId), nullptr);
    EXPECT_EQ(pixelAt(draw(), 5, 5), kBlack);  // without buffers nothing is drawn
    EXPECT_EQ(o.mVisible, 1);                  // the object itself is untouched
}

}  // namespace hud_render_test
