// Textured lines: corners, cap points, length, normal and angle from the
// rule, and the drawn body and caps by readback.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Draw2D/TexturedLine.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using qzk_test::Rgba;

namespace {

// Fixed holds numbers in units of 1/4096, so at(100, 0) has an x of raw 409600.
Math3D::vec2 at(double x, double y) { return {Fixed(x), Fixed(y)}; }

using qzk_test::kRed, qzk_test::kGreen, qzk_test::kBlack;

}  // namespace

TEST(TexturedLineTest, AHorizontalLineHasItsCornersAndCaps) {
    // A width of 10 puts each long side 5 from the centre line, and each cap point 5 in from its
    // end.
    TexturedLine line(at(0, 0), at(100, 0), Fixed(10), nullptr);
    const double corners[4][2] = {{0, -5}, {0, 5}, {100, 5}, {100, -5}};
    const double caps[4][2] = {{5, -5}, {5, 5}, {95, 5}, {95, -5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(line.mCorners[i], at(corners[i][0], corners[i][1])) << "corner " << i;
        EXPECT_EQ(line.mCaps[i], at(caps[i][0], caps[i][1])) << "cap " << i;
    }
    // A length of 100 becomes raw 100 x 4096 = 409600.
    EXPECT_EQ(line.mLength.raw(), 100 * 4096);
    // The normal of a line heading along +x points to +y.
    EXPECT_EQ(line.LineNormal(), at(0, 1));
}

TEST(TexturedLineTest, LengthCutsTheFractionAndAnglesFollowTheDirection) {
    EXPECT_EQ(TexturedLine(at(0, 0), at(3.5, 0), Fixed(2), nullptr).Length(), 3);
    EXPECT_EQ(TexturedLine(at(0, 0), at(3.5, 0), Fixed(2), nullptr).mLength.raw(), 3 * 4096);
    // Ends (1, 1) and (4, 5) differ by 3 and 4, which gives a length of 5.
    EXPECT_EQ(TexturedLine(at(1, 1), at(4, 5), Fixed(2), nullptr).Length(), 5);
    struct Case {
        double x, y;
        int32_t degrees;
    };
    // 45 degrees from the rule: atan in float, then (a12 x k + 2048) >> 12.
    const int64_t k = (int64_t{180} << 24) / 12868;
    // atan(1) x 4096 rounds to 3217.
    const int64_t a12 = std::lround(std::atan(1.0f) * 4096.0f);
    // (3217 x 234682 + 2048) >> 12 gives 184319, one raw unit below 45 x 4096 = 184320.
    const int32_t deg45 = static_cast<int32_t>((a12 * k + 2048) >> 12);
    // Straight down gives 270 degrees rather than -90, so downward directions here come out as
    // positive angles.
    const Case cases[] = {{0, 10, 90 * 4096}, {0, -10, 270 * 4096}, {10, 0, 0}, {-10, 0, 180 * 4096}, {10, 10, deg45}};
    for (const Case& c : cases) {
        TexturedLine line(at(0, 0), at(c.x, c.y), Fixed(2), nullptr);
        EXPECT_EQ(line.LineRotationAngle().raw(), c.degrees) << c.x << ", " << c.y;
    }
    EXPECT_NEAR(deg45, 45 * 4096, 2);
}

TEST(TexturedLineTest, ADegenerateLineHasNoShape) {
    // Coincident ends and a zero width each leave every corner and cap at the zero vector.
    for (const TexturedLine& line : {TexturedLine(at(7, 7), at(7, 7), Fixed(10), nullptr),
                                     TexturedLine(at(0, 0), at(50, 0), Fixed(0), nullptr)})
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(line.mCorners[i], Math3D::vec2());
            EXPECT_EQ(line.mCaps[i], Math3D::vec2());
        }
}

namespace {

// Each draw test gets a GL context; the texture manager, this fixture's texture and the 2D
// renderer are registered to go at the test's end.
class TexturedLineDrawTest : public qzk_test::GLContextTest {
protected:
    // The texture's upload made the texture manager: it goes with the test.
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearAtEnd<GLTextureManager>();
        life.atEnd([this] { texture.reset(); });
        life.clearAtEnd<AnimatedModel2DRender>();
    }
    void TearDown() override { life.stopAll(); }
    qzk_test::Services life;
    std::unique_ptr<GLTexture> texture;
};

}  // namespace

TEST_F(TexturedLineDrawTest, TheBodyAndCapsShowTheTextureHalves) {
    // Left texel red, right texel green.
    const unsigned char argb[8] = {255, 255, 0, 0, 255, 0, 255, 0};
    texture.reset(new GLTexture);
    // The texture is two texels wide, one high, with 32 bits per texel; a result of 0 means the
    // upload worked.
    ASSERT_EQ(texture->Load(argb, 2, 1, 32, "line"), 0);
    // With a width of 10, the body covers rows 45 to 54 and the caps cover the 5 pixels at each
    // end.
    TexturedLine line(at(20, 50), at(120, 50), Fixed(10), texture.get());
    qzk_test::clearScreen(kBlack);
    glMatrixMode(GL_MODELVIEW);
    // The readback points below lie on the untranslated line, so this translation does not move
    // the drawing; the matrix check after Render shows it is left as set.
    glTranslatef(100, 100, 0);
    line.Render();
    EXPECT_EQ(qzk_test::readPixel(21, 50), kRed) << "the start cap over the body";
    EXPECT_EQ(qzk_test::readPixel(60, 47), kRed);
    EXPECT_EQ(qzk_test::readPixel(80, 52), kGreen);
    EXPECT_EQ(qzk_test::readPixel(118, 54), kGreen);
    // Rows outside 45 to 54 and columns outside 20 to 119 stay black, while inside the body the
    // start side is red and the end side green.
    EXPECT_EQ(qzk_test::readPixel(60, 44), kBlack);
    EXPECT_EQ(qzk_test::readPixel(60, 55), kBlack);
    EXPECT_EQ(qzk_test::readPixel(19, 50), kBlack);
    EXPECT_EQ(qzk_test::readPixel(120, 50), kBlack);
    GLfloat matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_EQ(matrix[12], 100.0f) << "the caller's model-view matrix is restored";
    // The body and two caps go out as three quads in the renderer's first batch.
    EXPECT_EQ(AnimatedModel2DRender::instance()->batch(0).quads, 3);
    // A line with no shape draws without raising a GL error.
    TexturedLine(at(7, 7), at(7, 7), Fixed(10), texture.get()).Render();
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A line holds the texture it is given: the reference it adds keeps the
// texture (and its GL texture) alive after the loader gives its own back,
// so the line still draws it. A texture without a GL texture gains none.
TEST_F(TexturedLineDrawTest, ALineKeepsItsTextureAfterTheLoaderReleasesIt) {
    const unsigned char argb[8] = {255, 255, 0, 0, 255, 0, 255, 0};
    GLTextureManager* manager = GLTextureManager::instance();
    GLTexture* loaded = nullptr;
    // The load's printed output is swallowed; the manager hands out the texture with one
    // reference.
    qzk_test::captureStdout([&] { loaded = manager->LoadTexture(argb, 2, 1, 32, "held line", nullptr); });
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->references(), 1);
    const unsigned int glName = loaded->glName();
    // Constructing the line adds the second reference.
    TexturedLine line(at(20, 50), at(120, 50), Fixed(10), loaded);
    ASSERT_EQ(loaded->references(), 2) << "the line holds a reference";
    // captureStdout returns what the release prints, and that output is checked below to be empty.
    const std::string out = qzk_test::captureStdout([&] { manager->ReleaseTexture(loaded); });
    EXPECT_EQ(out, "") << "the texture is not released";
    ASSERT_EQ(manager->FindTextureByName("held line"), loaded);
    EXPECT_EQ(loaded->references(), 1);
    EXPECT_EQ(loaded->glName(), glName);
    EXPECT_TRUE(glIsTexture(glName));
    qzk_test::clearScreen(kBlack);
    // Drawing after the release still shows both halves of the texture.
    line.Render();
    EXPECT_EQ(qzk_test::readPixel(60, 47), kRed);
    EXPECT_EQ(qzk_test::readPixel(80, 52), kGreen);

    GLTexture unloaded;
    // The line keeps the pointer even though it adds no reference to a texture that has no GL
    // texture.
    const TexturedLine bare(at(0, 0), at(10, 0), Fixed(2), &unloaded);
    EXPECT_EQ(bare.mTexture, &unloaded);
    EXPECT_EQ(unloaded.references(), 0) << "no GL texture, no reference";
    // The line's own reference goes with the manager at the test's end.
}
