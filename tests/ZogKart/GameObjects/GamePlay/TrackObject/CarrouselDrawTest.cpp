// The carrousel drawn from models in an archive built with the tools: the
// fixed base (a red quad) stays, the deck (a green quad) turns by minus the
// angle about y, both scaled, and it is drawn whether the camera sees it or
// not. In the pixel projection of the GL kit one unit is one pixel.
#include <memory>
#include <string>

#include <GLES/gl.h>

#include "ZogKart/GameObjects/GamePlay/TrackObject/Carrousel.h"
#include "tests/RacingEngine/GamePlay/TrackObject/ObjectTextureTest.h"

namespace carrousel_draw_test {

constexpr fx32 kUnit = 4096;

class CarrouselDrawTest : public ObjectTextureTest {
protected:
    void TearDown() override {
        resource.reset();
        ObjectTextureTest::TearDown();
    }
    // Base: red over (10, 10)..(50, 50); deck: green over (60, 10)..(100, 30).
    void open() {
        const int red = archive->addSolidTexture("red", {255, 0, 0, 255});
        const int green = archive->addSolidTexture("green", {0, 255, 0, 255});
        const int base = archive->addModel("base.bin", {racefix::meshText({{10, 10, 50, 50, 0}}, {0})});
        const int deck = archive->addModel("deck.bin", {racefix::meshText({{60, 10, 100, 30, 0}}, {0})});
        const auto textureList = [](const char* name, int id) {
            return std::string("<resource name=\"") + name +
                   "\"><array name=\"texture\" type=\"resource\"><resource><array name=\"name\" "
                   "type=\"fileid\"><item>" +
                   std::to_string(id) + "</item></array></resource></array></resource>";
        };
        archive->setTree(
            "<resource name=\"tracks\"><resource name=\"trackobjectconfig\"><resource name=\"carrousel\">"
            "<fx32 name=\"rotatespeed\">90</fx32><fileid name=\"model\">" +
            std::to_string(deck) + "</fileid>" + textureList("textures", green) + "<fileid name=\"ringpanmodel\">" +
            std::to_string(base) + "</fileid>" + textureList("ringpantextures", red) +
            "</resource></resource></resource>");
        ASSERT_TRUE(archive->open());
        textures = std::make_unique<TextureManager>(&animator);
        resource = std::make_unique<CarrouselResource>();
        qzk_test::captureStdout([&] { resource->init(textures.get()); });
        ASSERT_EQ(resource->mModel.getNumDisplayLists(), 1);
        ASSERT_EQ(resource->mRingPanModel.getNumDisplayLists(), 1);
    }

    std::unique_ptr<CarrouselResource> resource;
};

TEST_F(CarrouselDrawTest, TheDeckTurnsOverTheFixedBaseAndIsDrawnOutOfView) {
    open();
    Carrousel carrousel(resource.get());
    carrousel.mPosition = Vector3Fx(100 * kUnit, 0, 0);
    carrousel.mIsVisible = False;
    glDisable(GL_CULL_FACE);
    const auto shot = [&] { return qzk_test::screenShot([&] { carrousel.render(); }); };
    GLfixed before[16], after[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, before);
    std::vector<qzk_test::Rgba> frame = shot();
    glGetFixedv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
    // At 0 degrees: base at 110..150, deck at 160..200.
    EXPECT_EQ(qzk_test::pixelAt(frame, 130, 30), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(frame, 180, 20), qzk_test::kGreen);
    EXPECT_EQ(qzk_test::pixelAt(frame, 30, 20), qzk_test::kBlack);
    // Half a turn: the deck mirrored to 0..40 (x - 100 .. x - 60), the base
    // where it was.
    carrousel.mAngle = 180 * kUnit;
    frame = shot();
    EXPECT_EQ(qzk_test::pixelAt(frame, 130, 30), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(frame, 20, 20), qzk_test::kGreen);
    EXPECT_EQ(qzk_test::pixelAt(frame, 180, 20), qzk_test::kBlack);
    // Scaled by 2 in x: the base covers 120..200, the mirrored deck -100..-20.
    carrousel.mScale[0] = 2 * kUnit;
    frame = shot();
    EXPECT_EQ(qzk_test::pixelAt(frame, 190, 30), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(frame, 20, 20), qzk_test::kBlack);
    glEnable(GL_CULL_FACE);
}

}  // namespace carrousel_draw_test
