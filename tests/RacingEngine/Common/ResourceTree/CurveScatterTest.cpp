// Curve and Scatter: the examples of their behaviour, loaded from plain
// arrays and from the resource tree built by qzk_rdfc.
#include <gtest/gtest.h>

#include "RacingEngine/Common/SR_Curve.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Common/SR_Scatter.h"
#include "TreeFixture.h"
#include "tests/Support/Services.h"

namespace {
// Fixture whose archive is built and loaded once per suite, so every TEST_F in TreeCurves and
// TreeCurvesDeathTest reads the same resource tree through SResources::sResource.
struct TreeCurves : testing::Test {
    static void SetUpTestSuite() {
        sFolder = new TempFolder;
        sLife = new qzk_test::Services;
        ASSERT_TRUE(buildWaf(treeSource("tree.xml"), sFolder->path()));
        // The loader's trace output is captured so that it does not mix with the test log.
        qzk_test::captureStdout([] { sLife->resourceTreeFrom(sFolder->path()); });
    }
    static void TearDownTestSuite() {
        // The services that loaded the tree are deleted before the folder holding the archive is
        // removed.
        delete sLife;
        delete sFolder;
    }
    static TempFolder* sFolder;
    static qzk_test::Services* sLife;  // the tree
};
TempFolder* TreeCurves::sFolder = nullptr;
qzk_test::Services* TreeCurves::sLife = nullptr;

// Independent reference: y0 + round((x - x0) * slope / 4096), slope truncated.
int32_t reference(const int32_t* xs, const int32_t* ys, int n, int32_t x) {
    if (x <= xs[0]) return ys[0];
    if (x >= xs[n - 1]) return ys[n - 1];
    int i = 0;
    while (!(xs[i] <= x && x <= xs[i + 1])) ++i;
    // A zero-width segment gets slope 0 rather than dividing by zero.
    int64_t slope = xs[i] == xs[i + 1] ? 0 : (static_cast<int64_t>(ys[i + 1] - ys[i]) * 4096) / (xs[i + 1] - xs[i]);
    return ys[i] + static_cast<int32_t>((static_cast<int64_t>(x - xs[i]) * slope + 2048) >> 12);
}
}  // namespace

TEST(Curve, ExamplesFromPlainArrays) {
    Curve c;
    const fx32 x[] = {0, 4096, 8192}, y[] = {0, 8192, 8192};
    c.load(3, x, y);
    EXPECT_EQ(c.getY(-5), 0);
    EXPECT_EQ(c.getY(2048), 4096);
    EXPECT_EQ(c.getY(4096), 8192);
    EXPECT_EQ(c.getY(9000), 8192);

    Curve twice;
    const fx32 x2[] = {0, 0, 4096}, y2[] = {0, 4096, 8192};
    twice.load(3, x2, y2);
    EXPECT_EQ(twice.getY(0), 0);
    // Segment (0,4096) to (4096,8192) has slope 4096, so x = 2048 gives 4096 + 2048 = 6144. The
    // value at x = 0 comes from the clamp to the first point.
    EXPECT_EQ(twice.getY(2048), 6144);

    Curve raw;
    const fx32 x3[] = {0, 3}, y3[] = {0, 1};
    raw.load(2, x3, y3);
    // The truncated slope is 4096 / 3 = 1365, and (2 * 1365 + 2048) >> 12 = 4778 >> 12 = 1, which
    // shows the rounding. getXY(1) returns the stored point unchanged.
    EXPECT_EQ(raw.getY(2), 1);
    EXPECT_EQ(raw.getY(3), 1);
    fx32 px, py;
    raw.getXY(1, px, py);
    EXPECT_EQ(px, 3);
    EXPECT_EQ(py, 1);
}

TEST(Curve, SweepAgainstAReference) {
    const int32_t xs[] = {-40000, -100, 0, 0, 77, 5000, 123456, 123456, 900000};
    const int32_t ys[] = {300, -7000, 12, 9999, -4, 81920, -81920, 5, 5};
    Curve c;
    c.load(9, xs, ys);
    // Between the points (at a shared point either neighbouring segment may answer).
    for (int32_t x = -50000; x < 950000; x += 997) {
        // Exact knot positions are skipped, because the two segments meeting there may give
        // different answers.
        bool knot = false;
        for (int32_t k : xs) knot = knot || k == x;
        if (!knot) {
            EXPECT_EQ(c.getY(x), reference(xs, ys, 9, x)) << x;
        }
    }
    EXPECT_EQ(c.getY(-40000), 300);
    EXPECT_EQ(c.getY(900000), 5);
}

TEST(Curve, WithoutPointsGivesZeroAndOnePointIsFlat) {
    Curve none;
    EXPECT_EQ(none.getY(123), 0);
    // getNum is unsigned, hence the 0u.
    EXPECT_EQ(none.getNum(), 0u);
    Curve one;
    const fx32 x[] = {10}, y[] = {77};
    one.load(1, x, y);
    EXPECT_EQ(one.getY(-100), 77);
    EXPECT_EQ(one.getY(100), 77);
    Curve empty;
    empty.load(0, x, y);
    EXPECT_EQ(empty.getY(5), 0);
}

TEST(CurveDeathTest, IndexBeyondThePointsStops) {
    Curve c;
    const fx32 x[] = {0, 1}, y[] = {0, 1};
    c.load(2, x, y);
    fx32 a, b;
    // Two points allow only indices 0 and 1, so index 2 trips the assertion whose text is matched
    // here.
    EXPECT_DEATH(c.getXY(2, a, b), "index >= 0 && index < mNum");
}

TEST_F(TreeCurves, CurveFromTheResourceTree) {
    SResource* root = SResources::sResource->getRoot();
    Curve c;
    c.load(root, "curveX", "curveY");
    EXPECT_EQ(c.getNum(), 3u);
    EXPECT_EQ(c.getY(-5), 0);
    EXPECT_EQ(c.getY(2048), 4096);
    EXPECT_EQ(c.getY(4096), 8192);
    EXPECT_EQ(c.getY(9000), 8192);
}

TEST_F(TreeCurves, ScatterStepsFromTheResourceTree) {
    SResource* root = SResources::sResource->getRoot();
    Scatter s;
    EXPECT_EQ(s.getXType(), Scatter::TYPE_UNSET);
    s.load(root, "stepX", "stepY");
    EXPECT_EQ(s.getXType(), Scatter::TYPE_INT);
    EXPECT_EQ(s.getYType(), Scatter::TYPE_INT);
    // Keys 0, 10 and 20 carry 5, 6 and 7. getY_II returns the last index whose key is <= x and
    // writes that entry's value.
    struct Case { int x; int index; int y; } cases[] = {{0, 0, 5}, {9, 0, 5}, {10, 1, 6}, {15, 1, 6}, {19, 1, 6},
                                                         {20, 2, 7}, {25, 2, 7}};
    for (const Case& k : cases) {
        int y = -1;
        EXPECT_EQ(s.getY_II(k.x, y), k.index) << k.x;
        EXPECT_EQ(y, k.y) << k.x;
    }
    // A value below the first key has no step, so search returns -1.
    EXPECT_EQ(s.search(-1), -1);

    Scatter f;
    f.load(root, "stepX", "stepFx");
    EXPECT_EQ(f.getYType(), Scatter::TYPE_FX32);
    fx32 y = 0;
    // The integer key 12 falls in step 1, whose fx32 value 4096 is 1.0.
    EXPECT_EQ(f.getY_IF(12, y), 1);
    EXPECT_EQ(y, 4096);
}

TEST_F(TreeCurves, ScatterSearchMatchesALinearScan) {
    SResource* root = SResources::sResource->getRoot();
    Scatter s;
    s.load(root, "stepX", "stepY");
    const int xs[] = {0, 10, 20};
    for (int x = -5; x < 30; ++x) {
        int expected = -1;
        for (int i = 0; i < 3; ++i)
            if (xs[i] <= x) expected = i;
        EXPECT_EQ(s.search(x), expected) << x;
    }
}

// Nine fx32-keyed steps: the bisection walks both halves, and both fx32-keyed
// getters agree with a linear scan of the raw keys.
TEST_F(TreeCurves, LongFx32ScatterMatchesALinearScan) {
    SResource* root = SResources::sResource->getRoot();
    Scatter ints, fxs;
    ints.load(root, "longX", "longYI");
    fxs.load(root, "longX", "longYF");
    ASSERT_EQ(ints.getXType(), Scatter::TYPE_FX32);
    ASSERT_EQ(fxs.getYType(), Scatter::TYPE_FX32);
    const int32_t keys[] = {0, 2048, 4096, 8192, 12288, 20480, 32768, 53248, 86016};  // x 4096
    for (fx32 x = -4096; x <= 100000; x += 512) {
        int expected = -1;
        for (int i = 0; i < 9; ++i)
            if (keys[i] <= x) expected = i;
        ASSERT_EQ(ints.search(x), expected) << x;
        // The getters stop on index -1, as the death test below shows, so x values before the
        // first key are only searched.
        if (expected < 0) continue;
        int y = 0;
        fx32 f = 0;
        EXPECT_EQ(ints.getY_FI(x, y), expected) << x;
        // The expected values mean longYI holds 10 + i and longYF holds (i - 4) * 4096.
        EXPECT_EQ(y, 10 + expected) << x;
        EXPECT_EQ(fxs.getY_FF(x, f), expected) << x;
        EXPECT_EQ(f, (expected - 4) * 4096) << x;
    }
}

// prepareSlopes recomputes every segment's slope by the plain quotient; the
// curve then follows the same reference, a repeated x giving a flat step.
TEST(Curve, PreparedSlopesFollowTheReference) {
    const int32_t xs[] = {-8192, 0, 0, 3000, 10000}, ys[] = {4096, -2048, 6000, 6001, -70000};
    Curve c;
    c.load(5, xs, ys);
    c.prepareSlopes();
    for (fx32 x = -9000; x <= 11000; x += 37) {
        // Equal x values (0, 0) make the left point's segment reach x = 0 only.
        const int32_t want = x <= 0 ? reference(xs, ys, 2, x) : reference(xs + 2, ys + 2, 3, x);
        EXPECT_EQ(c.getY(x), want) << x;
    }
    Curve zeros;
    zeros.prepareArray(3);  // three points at (0, 0)
    // Every x is equal here, so each segment has zero width, and the curve must still answer 0.
    zeros.prepareSlopes();
    EXPECT_EQ(zeros.getY(0), 0);
    EXPECT_EQ(zeros.getY(5), 0);
}

using TreeCurvesDeathTest = TreeCurves;

TEST_F(TreeCurvesDeathTest, ScatterAssertsItsColumnTypesAndRange) {
    SResource* root = SResources::sResource->getRoot();
    Scatter s;
    s.load(root, "stepX", "stepY");
    int y;
    fx32 f;
    // The step columns are integer, so the fx32/fx32 getter fails its type assertion.
    EXPECT_DEATH(s.getY_FF(12, f), "TYPE_FX32 == mXType && TYPE_FX32 == mYType");
    EXPECT_DEATH(s.getY_II(-1, y), "-1 != index");
    Scatter mismatch;
    // Columns of different lengths stop the load at its array-size check.
    EXPECT_DEATH(mismatch.load(root, "stepX", "shortX"), "getArraySize");
}
