// The vendor cart's and sliding crate's shared records read from archives
// built with the tools (footprint, bounding size, height offset, model and
// textures), and the cart drawn: its GL fixed-point matrix read back
// against the translation and frame columns, and its model read back from
// a frame, moved and turned by its frame.
#include <cmath>
#include <memory>
#include <string>

#include <GLES/gl.h>

#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/GamePlay/TrackObject/Path/SlidingCrateResources.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_VendorCart.h"
#include "tests/RacingEngine/GamePlay/TrackObject/ObjectTextureTest.h"

namespace {

constexpr fx32 kUnit = 4096;

std::string fxMember(const char* name, const char* value) {
    return std::string("<fx32 name=\"") + name + "\">" + value + "</fx32>";
}

class PathBoxDrawTest : public ObjectTextureTest {
protected:
    void TearDown() override {
        carts.reset();
        crates.reset();
        ObjectTextureTest::TearDown();
    }
    // Both kinds with a model of one red quad over (10, 10)..(50, 50); the
    // cart 2.0 wide and 4.0 long, the crate 3 by 5 raw units with an offset
    // of 0.5. withConfig false leaves the configuration out.
    void open(bool withConfig = true) {
        red = archive->addSolidTexture("red", {255, 0, 0, 255});
        const int model = archive->addModel("cart.bin", {racefix::meshText({{10, 10, 50, 50, 0}}, {0})});
        const std::string look = "<fileid name=\"model\">" + std::to_string(model) +
                                 "</fileid><resource name=\"textures\"><array name=\"texture\" type=\"resource\">"
                                 "<resource><array name=\"name\" type=\"fileid\"><item>" +
                                 std::to_string(red) + "</item></array></resource></array></resource>";
        const std::string config =
            "<resource name=\"vendorcart\">" + fxMember("width", "2") + fxMember("length", "4") + look +
            "</resource><resource name=\"slidingcrate\">" + fxMember("heightoffset", "0.5") +
            "<array name=\"slidingcrates\" type=\"resource\"><resource>" + fxMember("width", "0.000732421875") +
            fxMember("length", "0.001220703125") + look + "</resource></array></resource>";
        archive->setTree(withConfig ? "<resource name=\"tracks\"><resource name=\"trackobjectconfig\">" + config +
                                          "</resource></resource>"
                                    : "<resource name=\"tracks\"></resource>");
        ASSERT_TRUE(archive->open());
        textures = std::make_unique<TextureManager>(&animator);
        carts = std::make_unique<VendorCartResource>();
        crates = std::make_unique<SlidingCrateResources>();
        traced = qzk_test::captureStdout([&] {
            carts->init(textures.get());
            crates->init(textures.get());
        });
    }

    std::unique_ptr<VendorCartResource> carts;
    std::unique_ptr<SlidingCrateResources> crates;
    std::string traced;
    int red = 0;
};

TEST_F(PathBoxDrawTest, TheRecordsHoldTheFootprintAndTheModel) {
    open();
    EXPECT_EQ(carts->mBoundingSize, 4 * kUnit);
    // Length along x, width along z, halves about the centre.
    EXPECT_EQ(carts->mCorners[0], Vector3Fx(-2 * kUnit, 0, -kUnit));
    EXPECT_EQ(carts->mCorners[1], Vector3Fx(2 * kUnit, 0, -kUnit));
    EXPECT_EQ(carts->mCorners[2], Vector3Fx(2 * kUnit, 0, kUnit));
    EXPECT_EQ(carts->mCorners[3], Vector3Fx(-2 * kUnit, 0, kUnit));
    ASSERT_EQ(carts->mModel.getNumDisplayLists(), 1);
    EXPECT_TRUE(carts->mModel.getDisplayList(0)->isLoaded());
    // The crate: its first element's 3 by 5 raw units halve to 1 and 2.
    EXPECT_EQ(crates->mHeightOffset, kUnit / 2);
    EXPECT_EQ(crates->mBoundingSize, 5);
    EXPECT_EQ(crates->mCorners[0], Vector3Fx(-2, 0, -1));
    EXPECT_EQ(crates->mCorners[2], Vector3Fx(2, 0, 1));
    ASSERT_EQ(crates->mModel.getNumDisplayLists(), 1);
    // The cart keeps its model over release; the crate gives it back.
    carts->release();
    crates->release();
    EXPECT_EQ(carts->mModel.getNumDisplayLists(), 1);
    EXPECT_EQ(crates->mModel.getNumDisplayLists(), 0);
}

TEST_F(PathBoxDrawTest, WithoutConfigurationTheFootprintIsEmptyAndTraced) {
    open(false);
    EXPECT_NE(traced.find("no \"vendorcart\" configuration"), std::string::npos) << traced;
    EXPECT_NE(traced.find("no \"slidingcrate\" configuration"), std::string::npos) << traced;
    EXPECT_EQ(carts->mBoundingSize, 0);
    EXPECT_EQ(carts->mModel.getNumDisplayLists(), 0);
    EXPECT_EQ(crates->mCorners[1], Vector3Fx::ZERO);
}

// The model-view after the cart's matrix calls: the translation to the
// position, then the columns D, N and S of its frame, all in 16.16.
TEST_F(PathBoxDrawTest, TheCartMatrixIsTheTranslationThenTheFrameColumns) {
    open();
    VOR_VendorCart cart(carts.get());
    const double x = 3.5, y = 1.25, z = -7.0, degrees = 30.0;
    const double c = std::cos(degrees * M_PI / 180.0), s = std::sin(degrees * M_PI / 180.0);
    const auto raw = [](double v) { return static_cast<fx32>(std::lround(v * kUnit)); };
    cart.mPosition = Vector3Fx(raw(x), raw(y), raw(z));
    cart.mOrientation = Matrix33Fx(MtxFx33{{{raw(c), 0, raw(-s)}, {0, kUnit, 0}, {raw(s), 0, raw(c)}}});
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    cart.applyModelTransform();
    GLfixed m[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, m);
    const double expected[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i] * 65536.0, 16.0) << "element " << i;
    glLoadIdentity();
}

// In the pixel projection of the GL kit one unit is one pixel: the quad over
// (10, 10)..(50, 50) moves with the cart and turns with its frame; render
// leaves the matrix as it found it and draws nothing while not visible.
TEST_F(PathBoxDrawTest, TheCartShowsItsModelMovedAndTurned) {
    open();
    VOR_VendorCart cart(carts.get());
    cart.mIsVisible = True;
    cart.mPosition = Vector3Fx(100 * kUnit, 0, 0);
    cart.mOrientation = Matrix33Fx();
    const auto shot = [&] { return qzk_test::screenShot([&] { cart.render(); }); };
    GLfixed before[16], after[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, before);
    std::vector<qzk_test::Rgba> frame = shot();
    glGetFixedv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
    EXPECT_EQ(qzk_test::pixelAt(frame, 130, 30), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(frame, 30, 30), qzk_test::kBlack);
    // Facing the other way (D and S negated) mirrors x: the quad covers 50..90.
    cart.mOrientation = Matrix33Fx(MtxFx33{{{-kUnit, 0, 0}, {0, kUnit, 0}, {0, 0, -kUnit}}});
    glDisable(GL_CULL_FACE);
    frame = shot();
    EXPECT_EQ(qzk_test::pixelAt(frame, 70, 30), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(frame, 130, 30), qzk_test::kBlack);
    cart.mIsVisible = False;
    frame = shot();
    EXPECT_EQ(qzk_test::pixelAt(frame, 70, 30), qzk_test::kBlack);
}

}  // namespace
