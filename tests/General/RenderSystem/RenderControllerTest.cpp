// Render controllers and key-frame curves: mode changes, running an effect
// out, the GL colour each mode sets (read back from GL) and the curves'
// linear and spline values against references from the rules.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>

#include "General/RenderSystem/AnimatedInterpolator.h"
#include "General/RenderSystem/XRenderController.h"
#include "tests/Support/GLTestSupport.h"

namespace {

// Curves of Fixed or vec3 values keyed by Fixed times, each key carrying an int tag.
typedef TAnimatedInterpolator<Fixed, Fixed, int, CaluTimeInterValue<Fixed> > FixedCurve;
typedef TAnimatedInterpolator<Math3D::vec3, Fixed, int, CaluTimeInterValue<Fixed> > Vec3Curve;

// Builds a Fixed from its raw 20.12 value, so raw(4096) is 1.0.
Fixed raw(int32_t v) { return Fixed::fromRaw(v); }

// Rounded 20.12 product, as a reference.
int64_t mulr(int64_t a, int64_t b) { return (a * b + 2048) >> 12; }

}  // namespace

TEST(RenderControllerTest, ModesChangeAndRunOut) {
    XGeneralRenderController c;
    // The first call to a new mode returns 1. Repeating mode 5 with flag 0 returns 0 and keeps the
    // 0.5 elapsed (raw 2048), while flag 1 restarts the clock with the full 2.0 (raw 8192) left.
    EXPECT_EQ(c.setRenderMode(5, 0, Fixed(2)), 1);
    c.update(Fixed(0.5));
    EXPECT_EQ(c.setRenderMode(5, 0, Fixed(2)), 0);
    EXPECT_EQ(c.elapsed().raw(), 2048) << "kept";
    EXPECT_EQ(c.setRenderMode(5, 1, Fixed(2)), 0);
    EXPECT_EQ(c.elapsed().raw(), 0) << "restarted";
    EXPECT_EQ(c.remaining().raw(), 8192);

    XGeneralRenderController fade;
    fade.setRenderMode(7, 0, Fixed(0.5));
    // Duration 0.5 in steps of 0.25: the third step passes the end, returns 0 and drops to mode 0,
    // after which elapsed stays at 0.75 (3 * 1024).
    EXPECT_EQ(fade.update(Fixed(0.25)), 1);
    EXPECT_EQ(fade.update(Fixed(0.25)), 1);
    EXPECT_EQ(fade.update(Fixed(0.25)), 0);
    EXPECT_EQ(fade.mode(), 0);
    EXPECT_EQ(fade.update(Fixed(0.25)), 0);
    EXPECT_EQ(fade.elapsed().raw(), 3 * 1024) << "mode 0 changes nothing";
}

namespace {

class RenderControllerGLTest : public qzk_test::GLContextTest {
protected:
    // The current colour as GL holds it, 16.16 per channel.
    static std::array<GLfixed, 4> color() {
        std::array<GLfixed, 4> c{};
        glGetFixedv(GL_CURRENT_COLOR, c.data());
        return c;
    }
    static GLint texEnv() {
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        return mode;
    }
};

}  // namespace

TEST_F(RenderControllerGLTest, AFlashSetsAlphaFromItsCurveAndRepeats) {
    XGeneralRenderController c;
    c.setRenderMode(1, 0, Fixed(1));
    c.update(Fixed(0.05));
    c.beginRender();
    // Raw 2458 is 0.6 in 20.12, and 819 is 0.2; times 16 gives GL's 16.16 value, with 1 of slack
    // for rounding.
    EXPECT_NEAR(color()[3], 2458 * 16, 1) << "alpha 0.6";
    EXPECT_NEAR(color()[0], 65536, 1);
    c.update(Fixed(0.2));
    c.beginRender();
    EXPECT_NEAR(color()[3], 819 * 16, 1) << "past the end: the last value";
    EXPECT_EQ(c.elapsed().raw(), 0) << "and the curve starts over";
    c.endRender();
    EXPECT_NEAR(color()[3], 65536, 1);
}

TEST_F(RenderControllerGLTest, HighlightsAddAndEndRenderModulatesAgain) {
    XGeneralRenderController c;
    c.setRenderMode(2, 0, Fixed(1));
    c.update(Fixed(0.25));
    c.beginRender();
    EXPECT_EQ(texEnv(), GL_ADD);
    // Elapsed 0.25 of 1.0 gives red at 0.5 (raw 2048), seen by GL as 2048 * 16.
    EXPECT_NEAR(color()[0], 2048 * 16, 1) << "red times 0.5";
    EXPECT_NEAR(color()[3], 65536, 1);
    c.endRender();
    EXPECT_EQ(texEnv(), GL_MODULATE);
    EXPECT_EQ(c.mode(), 2);

    XGeneralRenderController add;
    add.setRenderMode(9, 0, Fixed(1));
    add.beginRender();
    EXPECT_EQ(texEnv(), GL_ADD);
    add.endRender();
    EXPECT_EQ(texEnv(), GL_MODULATE);
    EXPECT_EQ(add.mode(), 0) << "mode 9 ends with its draw";
}

TEST(AnimatedInterpolatorTest, LinearCurvesClampAndInterpolate) {
    FixedCurve c;
    c.addKey(raw(100), Fixed(0), 7);
    c.addKey(raw(4096), Fixed(1), 8);
    Fixed v;
    int tag = 0;
    // Keys sit at times 0 and 1 with values raw 100 and 4096 and tags 7 and 8. The return is 0
    // before the first key, 1 inside and 2 past the last, and at the last key's exact time the tag
    // is the segment start's.
    EXPECT_EQ(c.getValue(Fixed(1), v, &tag), 1) << "exactly the last key";
    EXPECT_EQ(v.raw(), 4096);
    EXPECT_EQ(tag, 7);
    EXPECT_EQ(c.getValue(raw(-1), v, &tag), 0);
    EXPECT_EQ(v.raw(), 100);
    EXPECT_EQ(c.getValue(raw(4097), v, &tag), 2);
    EXPECT_EQ(tag, 8);
    ASSERT_EQ(c.getValue(raw(1000), v, nullptr), 1);
    // The segment fraction in 20.12: time 1000 over a segment length of 4096 gives s = 1000, so
    // the value is 100 + mulr(3996, 1000) = 100 + 976 = 1076.
    const int64_t s = (int64_t{1000} << 12) / 4096;
    EXPECT_EQ(v.raw(), 100 + mulr(4096 - 100, s));

    FixedCurve same;
    // Two keys at the same time, raw 100, with values 500 and 900.
    same.addKey(raw(500), raw(100));
    same.addKey(raw(900), raw(100));
    ASSERT_EQ(same.getValue(raw(100), v, nullptr), 1);
    EXPECT_EQ(v.raw(), 900) << "equal key times use the later key";
    FixedCurve none;
    v = raw(33);
    // An empty curve returns 0 and leaves the output untouched.
    EXPECT_EQ(none.getValue(raw(5), v, nullptr), 0);
    EXPECT_EQ(v.raw(), 33);
}

TEST(AnimatedInterpolatorTest, SplinesWeighFourKeys) {
    const int32_t values[5] = {0, 4096, 8192, 4096, 0};
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind == 1 ? "B-spline" : "Catmull-Rom");
        // Kinds 1 and 2 pick the two spline forms; keys sit at times 0 to 4, and y mirrors x.
        Vec3Curve c(kind);
        for (int k = 0; k < 5; ++k) c.addKey(Math3D::vec3(raw(values[k]), raw(-values[k]), raw(0)), Fixed(k));
        Math3D::vec3 v;
        EXPECT_EQ(c.getValue(raw(2 * 4096 + 1), v, nullptr), 2) << "the last usable key is n - 3";
        EXPECT_EQ(v.x.raw(), values[2]);
        ASSERT_EQ(c.getValue(raw(4096 + 1024), v, nullptr), 1);
        // Segment 1, s = 0.25: keys 1 to 4.
        const int64_t s = 1024, s2 = mulr(s, s), s3 = mulr(s2, s);
        // At s = 1024, mulr gives s2 = 256 and s3 = 64.
        int64_t w[4];
        int64_t scale;
        if (kind == 1) {
            // Uniform B-spline weights times six: 1728, 15040, 7744 and 64, summing to 6 * 4096;
            // scale 683 is about 4096 / 6.
            w[0] = 4096 - 3 * s + 3 * s2 - s3;
            w[1] = 4 * 4096 - 6 * s2 + 3 * s3;
            w[2] = 4096 + 3 * s + 3 * s2 - 3 * s3;
            w[3] = s3;
            scale = 683;
        } else {
            // Catmull-Rom weights times two: -576, 7104, 1856 and -192, summing to 2 * 4096; scale
            // 2048 halves them.
            w[0] = -s + 2 * s2 - s3;
            w[1] = 2 * 4096 - 5 * s2 + 3 * s3;
            w[2] = s + 4 * s2 - 3 * s3;
            w[3] = s3 - s2;
            scale = 2048;
        }
        int64_t sum = 0;
        // Keys 1 to 4 hold the x values 4096, 8192, 4096 and 0. For the B-spline the sum is 39552,
        // and the result is mulr(39552, 683) = 6595.
        for (int k = 0; k < 4; ++k) sum += mulr(w[k], values[1 + k]);
        EXPECT_EQ(v.x.raw(), mulr(sum, scale));
        EXPECT_EQ(v.y.raw(), -mulr(sum, scale));
    }
}
