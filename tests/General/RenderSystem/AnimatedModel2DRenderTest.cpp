// The 2D batch renderer: quads gather by texture into at most five batches,
// draw in the order their textures were first selected, scroll and clamp as
// asked, and more quads than a batch holds are drawn whole.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <memory>
#include <vector>

#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"

using qzk_test::Rgba;

namespace {

using qzk_test::kRed, qzk_test::kGreen, qzk_test::kBlue, qzk_test::kBlack;

// Each test gets a fresh GL context from the base fixture, a renderer and texture list that live
// through `life`, and a TearDown that calls stopAll so the end actions registered in SetUp run
// before the next test starts.
class BatchRenderTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Uploading a texture makes the texture manager when it is missing
        // (its settings give the filter and wrap mode): it goes with this
        // test's context, so no later test finds it.
        life.clearAtEnd<GLTextureManager>();
        // The uploaded textures are released as one of life's end actions during stopAll, not only
        // when the fixture object is destroyed.
        life.atEnd([this] { textures.clear(); });
        // The renderer is made through `life`, so stopAll ends it with the test. The tests reach
        // it only through this pointer.
        renderer = life.make<AnimatedModel2DRender>();
    }
    void TearDown() override { life.stopAll(); }
    // A texture of the given texels (R, G, B, A each), one row.
    GLuint texture(const std::vector<Rgba>& row) {
        // Load is given four bytes per texel in A, R, G, B order, so each Rgba is reordered. For
        // example, kRed (r 255, a 255) becomes 255, 255, 0, 0.
        std::vector<unsigned char> argb;
        for (const Rgba& c : row) argb.insert(argb.end(), {c.a, c.r, c.g, c.b});
        textures.emplace_back(new GLTexture);
        // The arguments are width = number of texels, height 1, and 32 bits per texel. A return of
        // 0 means the upload worked.
        EXPECT_EQ(textures.back()->Load(argb.data(), static_cast<unsigned>(row.size()), 1, 32, "t"), 0);
        // The GLTexture stays owned by `textures`; only its GL name goes to the caller.
        return textures.back()->glName();
    }
    // A quad covering whole pixels x..x+w, y..y+h with u0..u1 across and v
    // from 0 to 1 down.
    bool quad(int x, int y, int w, int h, GLfixed u0 = 0, GLfixed u1 = 1 << 16) {
        // Pixel coordinates become 16.16 GLfixed by shifting left 16. For example, x = 10 and w =
        // 4 give l = 655360 and r = 917504, and the default u1 of 1 << 16 is 1.0.
        const GLfixed l = x << 16, t = y << 16, r = (x + w) << 16, b = (y + h) << 16, one = 1 << 16;
        // Corners go top-left, top-right, bottom-right, bottom-left, and the uv array below uses
        // the same order. writeQuad returns false with no open frame or no selected texture.
        const GLfixed xy[8] = {l, t, r, t, r, b, l, b};
        const GLfixed uv[8] = {u0, 0, u1, 0, u1, one, u0, one};
        return renderer->writeQuad(xy, uv);
    }
    // Reading a parameter binds the texture as a side effect, so the current GL_TEXTURE_2D binding
    // changes. Any check of the bound texture must come before this call.
    GLint wrapOf(GLuint name, GLenum which) {
        GLint value = 0;
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
        return value;
    }

    qzk_test::Services life;
    AnimatedModel2DRender* renderer = nullptr;
    std::vector<std::unique_ptr<GLTexture>> textures;
};

}  // namespace

// GL state is set to values the renderer would not choose: a sentinel array buffer, texture a
// bound, colour array on, vertex array off. A frame with no quad must leave all of it as it was.
TEST_F(BatchRenderTest, AnEmptyFrameMakesNoGLCall) {
    GLuint a = texture({kRed});
    GLuint sentinel = 0;
    glGenBuffers(1, &sentinel);
    glBindBuffer(GL_ARRAY_BUFFER, sentinel);
    glBindTexture(GL_TEXTURE_2D, a);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    ASSERT_TRUE(renderer->begin());
    // A second begin while a frame is already open fails.
    EXPECT_FALSE(renderer->begin());
    // end(1) asks for clamping. Because no quad was drawn, a's wrap mode is left at GL_REPEAT, as
    // checked below.
    renderer->end(1);
    EXPECT_FALSE(renderer->isOpen());
    GLint value = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
    EXPECT_EQ(value, static_cast<GLint>(sentinel));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(value, static_cast<GLint>(a));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(wrapOf(a, GL_TEXTURE_WRAP_S), GL_REPEAT);
    glDeleteBuffers(1, &sentinel);
}

// writeQuad is refused before begin, refused after begin until swapTexture selects a texture, and
// refused again once end has closed the frame.
TEST_F(BatchRenderTest, QuadsNeedAnOpenFrameAndASelectedTexture) {
    GLuint a = texture({kRed});
    EXPECT_FALSE(quad(0, 0, 1, 1));
    ASSERT_TRUE(renderer->begin());
    EXPECT_FALSE(quad(0, 0, 1, 1));
    EXPECT_TRUE(renderer->swapTexture(a, 1, Fixed()));
    EXPECT_TRUE(quad(0, 0, 1, 1));
    renderer->end(0);
    EXPECT_FALSE(quad(0, 0, 1, 1));
    EXPECT_EQ(qzk_test::readPixel(0, 0), kRed);
}

// a claims batch 0 and b claims batch 1. Selecting a again returns to batch 0, so quads are
// grouped by texture and not drawn in the order they were written.
TEST_F(BatchRenderTest, BatchesDrawInTheOrderTheirTexturesWereFirstSelected) {
    GLuint a = texture({kRed}), b = texture({kGreen});
    ASSERT_TRUE(renderer->begin());
    renderer->swapTexture(a, 1, Fixed());
    quad(10, 10, 4, 4);
    renderer->swapTexture(b, 1, Fixed());
    quad(10, 10, 4, 4);
    quad(20, 10, 4, 4);
    renderer->swapTexture(a, 1, Fixed());
    EXPECT_EQ(renderer->currentBatch(), 0);
    quad(20, 10, 4, 4);  // written last, drawn before every B quad
    quad(30, 10, 4, 4);
    renderer->end(0);
    // a's quad at (10,10) was drawn first and b's quad then covered it.
    EXPECT_EQ(qzk_test::readPixel(11, 11), kGreen);
    EXPECT_EQ(qzk_test::readPixel(21, 11), kGreen);
    // The quad at 30 spans pixels 30..33 and rows 10..13, so (31,13) is inside it and (34,10) is
    // just outside.
    EXPECT_EQ(qzk_test::readPixel(31, 13), kRed);
    EXPECT_EQ(qzk_test::readPixel(34, 10), kBlack);
    // The per-batch quad counts can still be read after end: a has three quads and b has two.
    EXPECT_EQ(renderer->batch(0).quads, 3);
    EXPECT_EQ(renderer->batch(1).quads, 2);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each of the five textures draws one quad at the shared origin and one quad at 10, 20, … 50.
// Selecting a sixth texture with every batch taken forces a flush.
TEST_F(BatchRenderTest, ASixthTextureDrawsTheFirstFiveUnclampedAndStartsAFreshFrame) {
    std::vector<GLuint> t;
    const Rgba colours[6] = {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255},
                             {40, 0, 0, 255}, {50, 0, 0, 255}, {60, 0, 0, 255}};
    for (const Rgba& c : colours) t.push_back(texture({c}));
    ASSERT_TRUE(renderer->begin());
    for (int i = 0; i < 5; ++i) {
        renderer->swapTexture(t[i], 1, Fixed());
        quad(0, 0, 2, 2);
        quad(10 * (i + 1), 0, 2, 2);
    }
    // Until a flush happens, quads exist only in the batches.
    EXPECT_EQ(qzk_test::readPixel(0, 0), kBlack);  // nothing drawn yet
    renderer->swapTexture(t[5], 1, Fixed());
    EXPECT_EQ(qzk_test::readPixel(0, 0), colours[4]);  // the first five were drawn
    EXPECT_TRUE(renderer->isOpen());
    EXPECT_EQ(renderer->currentBatch(), 0);
    EXPECT_EQ(renderer->batch(0).texture, t[5]);
    // After the flush only batch 0 is claimed again, now by t[5].
    EXPECT_EQ(renderer->batch(1).inUse, 0);
    quad(0, 0, 2, 2);
    renderer->end(1);
    EXPECT_EQ(qzk_test::readPixel(0, 0), colours[5]);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(qzk_test::readPixel(10 * (i + 1), 1), colours[i]) << i;
        // The flush caused by the sixth selection leaves the first five textures at GL_REPEAT. The
        // later end(1) clamps only t[5], on both S and T.
        EXPECT_EQ(wrapOf(t[i], GL_TEXTURE_WRAP_S), GL_REPEAT) << i;
    }
    EXPECT_EQ(wrapOf(t[5], GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(wrapOf(t[5], GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
}

// This uses a two-texel texture, red then green, with u running from 0 to 2 over four pixels.
// Pixel centres fall at u = 0.25, 0.75, 1.25, 1.75, which are texels 0, 1, 2, 3. Repeat maps those
// to red, green, red, green. Clamp-to-edge sends texels 2 and 3 to the green edge.
TEST_F(BatchRenderTest, ClampOrRepeatDecidesCoordinatesBeyondTheTexture) {
    GLuint a = texture({kRed, kGreen});
    for (int clamp = 0; clamp < 2; ++clamp) {
        SCOPED_TRACE(clamp);
        ASSERT_TRUE(renderer->begin());
        renderer->swapTexture(a, 1, Fixed());
        // The second run draws at y 20 so it does not overlap the first run's row.
        quad(0, 20 * clamp, 4, 1, 0, 2 << 16);  // u from 0 to 2 over four pixels
        renderer->end(clamp);
        std::vector<Rgba> row = qzk_test::readRegion(0, 20 * clamp, 4, 1);
        if (clamp == 0)
            EXPECT_EQ(row, (std::vector<Rgba>{kRed, kGreen, kRed, kGreen}));
        else
            EXPECT_EQ(row, (std::vector<Rgba>{kRed, kGreen, kGreen, kGreen}));
    }
    // The clamp run leaves the texture at GL_CLAMP_TO_EDGE after it is done.
    EXPECT_EQ(wrapOf(a, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
}

// S is set to clamp beforehand so the test can show the renderer draws the scroll with repeat and
// then puts clamp back.
TEST_F(BatchRenderTest, ScrollFlagsShiftTheTextureWithRepeatAndRestoreItsState) {
    GLuint a = texture({kRed, kGreen, kBlue, kBlack});
    glBindTexture(GL_TEXTURE_2D, a);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glMatrixMode(GL_PROJECTION);  // the renderer leaves the model-view matrix current
    ASSERT_TRUE(renderer->begin());
    renderer->swapTexture(a, AnimatedModel2DRender::kScrollU, Fixed::fromRaw(2048));  // half the texture
    quad(0, 0, 4, 1);
    renderer->end(0);
    // A scroll of 0.5 moves the first pixel's u from 0.125 to 0.625, which is texel 2 (blue). The
    // last two pixels wrap round to red and green.
    EXPECT_EQ(qzk_test::readRegion(0, 0, 4, 1), (std::vector<Rgba>{kBlue, kBlack, kRed, kGreen}));
    EXPECT_EQ(wrapOf(a, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(wrapOf(a, GL_TEXTURE_WRAP_T), GL_REPEAT);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // The texture matrix is back to identity: an unscrolled draw is unshifted.
    GLint depth = 0;
    // A depth of 1 means no texture matrix was left pushed.
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    ASSERT_TRUE(renderer->begin());
    renderer->swapTexture(a, 1, Fixed());
    quad(0, 1, 4, 1);
    renderer->end(0);
    EXPECT_EQ(qzk_test::readRegion(0, 1, 4, 1), (std::vector<Rgba>{kRed, kGreen, kBlue, kBlack}));
}

// The sprite column is a local GLTexture, not one of `textures`, so it is freed when the test body
// returns.
TEST_F(BatchRenderTest, VerticalScrollAndFlagsOfTheFirstSelectionStay) {
    // Two rows: red over green; v scrolled by half swaps them.
    std::vector<unsigned char> argb = {255, 255, 0, 0, 255, 0, 255, 0};
    GLTexture column;
    ASSERT_EQ(column.Load(argb.data(), 1, 2, 32, "c"), 0);
    GLuint a = column.glName(), b = texture({kBlue});
    ASSERT_TRUE(renderer->begin());
    renderer->swapTexture(a, AnimatedModel2DRender::kScrollV, Fixed::fromRaw(2048));
    quad(0, 0, 1, 2);
    renderer->swapTexture(b, 1, Fixed());
    // Reselecting a with other flags reuses batch 0, and that batch keeps kScrollV from its first
    // selection.
    renderer->swapTexture(a, 1, Fixed());  // other flags: the batch keeps its first ones
    EXPECT_EQ(renderer->batch(0).flags, AnimatedModel2DRender::kScrollV);
    quad(1, 0, 1, 2);
    renderer->end(0);
    // readRegion is row-major. Both columns show green on row 0 and red on row 1, so the second
    // quad was also scrolled.
    EXPECT_EQ(qzk_test::readRegion(0, 0, 2, 2), (std::vector<Rgba>{kGreen, kGreen, kRed, kRed}));
    // Both scroll bits: the horizontal one wins.
    GLuint h = texture({kRed, kGreen});
    ASSERT_TRUE(renderer->begin());
    renderer->swapTexture(h, AnimatedModel2DRender::kScrollU | AnimatedModel2DRender::kScrollV,
                          Fixed::fromRaw(2048));
    quad(0, 5, 2, 1);
    renderer->end(0);
    // With both bits set, the scroll goes along u: red, green shifted by half becomes green, red.
    EXPECT_EQ(qzk_test::readRegion(0, 5, 2, 1), (std::vector<Rgba>{kGreen, kRed}));
}

TEST_F(BatchRenderTest, StateAfterAFlush) {
    GLuint a = texture({kRed}), b = texture({kGreen});
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    ASSERT_TRUE(renderer->begin());
    // A batch that is claimed but holds no quad adds no draw call and raises no GL error.
    renderer->swapTexture(a, 1, Fixed());  // claimed, no quad: draws nothing
    renderer->swapTexture(b, 1, Fixed());
    quad(0, 0, 1, 1);
    renderer->end(0);
    EXPECT_EQ(qzk_test::readPixel(0, 0), kGreen);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
    GLint value = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    // After end, the texture of the last batch drawn remains bound, and both buffer bindings are
    // back to 0.
    EXPECT_EQ(value, static_cast<GLint>(b));
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    // Both textures read GL_LINEAR for min and mag, even a, whose batch drew nothing.
    for (GLuint t : {a, b}) {
        glBindTexture(GL_TEXTURE_2D, t);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, GL_LINEAR);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        EXPECT_EQ(value, GL_LINEAR);
    }
}

// A flush leaves the GL state port's record of the bound texture equal to
// what GL has bound, so that a later cached bind of another texture is not
// skipped.
TEST_F(BatchRenderTest, AFlushKeepsThePortsRecordOfTheBoundTexture) {
    GLuint a = texture({kRed}), b = texture({kGreen});
    // The port's state block is reset so that its record starts from a known value. tglBindTexture
    // returning 1 here shows the bind of a was not skipped.
    GLPort::GGLState = GLPort::GLStateBlock(0);
    EXPECT_EQ(GLPort::tglBindTexture(GL_TEXTURE_2D, a), 1);
    ASSERT_TRUE(renderer->begin());
    renderer->swapTexture(b, 1, Fixed());
    quad(0, 0, 1, 1);
    renderer->end(0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(b));
    EXPECT_EQ(GLPort::GGLState.texture, static_cast<uint32_t>(bound));
    // Binding a through the port after the flush must reach GL. It would not if the port still
    // recorded a as bound.
    EXPECT_EQ(GLPort::tglBindTexture(GL_TEXTURE_2D, a), 1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(a));
    // The port state is reset again so the next test does not inherit this record.
    GLPort::GGLState = GLPort::GLStateBlock(0);
}

TEST_F(BatchRenderTest, MoreQuadsThanABatchHoldsAreAllDrawn) {
    // 2500 one-pixel quads of one texture, then 10 of another: the full
    // batch is drawn twice on the way and every quad lands.
    GLuint a = texture({kRed}), b = texture({kGreen});
    const int count = 2500;
    ASSERT_TRUE(renderer->begin());
    renderer->swapTexture(a, 1, Fixed());
    // Quads are placed 100 per row: quad i goes to (i % 100, i / 100). The last one, i = 2499,
    // lands at (99, 24).
    for (int i = 0; i < count; ++i) ASSERT_TRUE(quad(i % 100, i / 100, 1, 1)) << i;
    // The count covers only the quads written since the second of the two flushes that happened
    // along the way.
    EXPECT_EQ(renderer->batch(0).quads, count - 2 * AnimatedModel2DRender::kMaxQuads);
    renderer->swapTexture(b, 1, Fixed());
    for (int i = 0; i < 10; ++i) quad(200 + i, 0, 1, 1);
    renderer->end(0);
    std::vector<Rgba> block = qzk_test::readRegion(0, 0, 100, 26);
    // Rows 0 to 24 are fully red and row 25 stays black, so no quad was lost or doubled across the
    // flushes.
    for (int i = 0; i < 100 * 26; ++i) ASSERT_EQ(block[i], i < count ? kRed : kBlack) << i;
    EXPECT_EQ(qzk_test::readRegion(200, 0, 10, 1), std::vector<Rgba>(10, kGreen));
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BatchRenderTest, TheRendererOwnsItsBuffersUntilItGoes) {
    // These are the three GL buffers the renderer holds. The test pins their byte sizes and then
    // checks that destroy deletes all of them.
    GLuint buffers[3] = {renderer->positionBuffer(), renderer->texCoordBuffer(), renderer->indexBuffer()};
    for (GLuint name : buffers) EXPECT_TRUE(glIsBuffer(name));
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 38400);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 14400);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // destroy() is called directly here. After it returns, none of the three names is a buffer any
    // more.
    AnimatedModel2DRender::destroy();
    for (GLuint name : buffers) EXPECT_FALSE(glIsBuffer(name));
}
