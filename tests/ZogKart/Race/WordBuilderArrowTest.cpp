// The word-builder race's tutorial direction arrow, from a model file built
// with the tools: tinted by the colour given when shown, drawn at its pose
// turned 15 degrees about its X axis, swung along its Z axis by the rounded
// fixed-point steps, and absent (traced, never shown) without a model. In
// the pixel projection of the GL kit one unit is one pixel; the depth range
// is widened so that the tilted quad stays whole.
#include <gtest/gtest.h>

#include <string>

#include <GLES/gl.h>

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "tests/RacingEngine/GamePlay/TrackObject/ObjectTextureTest.h"
#include "tests/Support/Services.h"

namespace {

constexpr unsigned int kBlue = 0xFFF27B21u;    // bytes R 0x21, G 0x7B, B 0xF2, A 0xFF
constexpr unsigned int kViolet = 0xFFFF35D5u;  // bytes R 0xD5, G 0x35, B 0xFF, A 0xFF
constexpr qzk_test::Rgba kBlueSeen{0x21, 0x7B, 0xF2, 0xFF}, kVioletSeen{0xD5, 0x35, 0xFF, 0xFF};
const MtxFx33 kIdentity{{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}};

class WordBuilderArrowTest : public ObjectTextureTest {
protected:
    void SetUp() override {
        ObjectTextureTest::SetUp();
        life.gameLogicData();
    }
    void TearDown() override {
        race.reset();
        gScene = nullptr;
        life.stopAll();
        ObjectTextureTest::TearDown();
    }
    // The arrow: a white-textured, white-vertex quad over (0, 0)..(40, 40)
    // of its model plane; model "" leaves the member out.
    void open(const std::string& model) {
        const int white = archive->addSolidTexture("white", {255, 255, 255, 255});
        racefix::Quad quad{0, 0, 40, 40, 0};
        quad.tinted = true;
        const int arrow = archive->addModel("arrow.bin", {racefix::meshText({quad}, {0})});
        const std::string member = model.empty() ? ""
                                                 : "<fileid name=\"model\">" +
                                                       (model == "arrow" ? std::to_string(arrow) : model) + "</fileid>";
        archive->setTree(
            "<resource name=\"tracks\"><resource name=\"trackobjectconfig\"><resource name=\"tutorialdirection\">" +
            member +
            "<resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource><array name=\"name\" "
            "type=\"fileid\"><item>" +
            std::to_string(white) + "</item></array></resource></array></resource></resource></resource></resource>");
        ASSERT_TRUE(archive->open());
        textures = std::make_unique<TextureManager>(&animator);
        scene.mTextureManager = textures.get();
        gScene = &scene;
        race = std::make_unique<WordBuilderRace>();
        trace = qzk_test::captureStdout([&] { race->initTutorialButtonRes(); });
        qzk_test::useScreenProjection();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, qzk_test::kScreenWidth << 16, qzk_test::kScreenHeight << 16, 0, -(1000 << 16), 1000 << 16);
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_CULL_FACE);
    }
    std::vector<qzk_test::Rgba> shot() {
        return qzk_test::screenShot([&] { race->render(); });
    }

    qzk_test::Services life;
    Scene scene;
    std::unique_ptr<WordBuilderRace> race;
    std::string trace;
};

// Hidden: nothing. Shown at (100, 100) upright: x 100..139 and, turned 15
// degrees about X, 40 cos 15 = 38.6 rows (100..138), in the colour given;
// the model-view matrix is kept. A turned pose (model X along world +Y,
// model Y along world -X) lies over x 61..99, y 100..139. Shown again in
// violet; hidden again, gone; a restart hides it too, and after the race's
// release there is no arrow.
TEST_F(WordBuilderArrowTest, TheArrowIsDrawnTintedAtItsPoseTurnedAboutItsX) {
    open("arrow");
    ASSERT_TRUE(race->hasTutorialDirectionModel()) << trace;
    EXPECT_EQ(qzk_test::pixelAt(shot(), 120, 120), qzk_test::kBlack);
    race->showTutorialDirection(Vector3Fx(100 * 4096, 100 * 4096, 0), kIdentity, kBlue);
    GLfixed before[16], after[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, before);
    std::vector<qzk_test::Rgba> frame = shot();
    glGetFixedv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
    EXPECT_EQ(qzk_test::pixelAt(frame, 101, 101), kBlueSeen);
    EXPECT_EQ(qzk_test::pixelAt(frame, 138, 138), kBlueSeen);
    EXPECT_EQ(qzk_test::pixelAt(frame, 120, 139), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(frame, 140, 120), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(frame, 99, 120), qzk_test::kBlack);

    const MtxFx33 turned{{{0, 4096, 0}, {-4096, 0, 0}, {0, 0, 4096}}};
    race->showTutorialDirection(Vector3Fx(100 * 4096, 100 * 4096, 0), turned, kViolet);
    frame = shot();
    EXPECT_EQ(qzk_test::pixelAt(frame, 80, 120), kVioletSeen);
    EXPECT_EQ(qzk_test::pixelAt(frame, 62, 138), kVioletSeen);
    EXPECT_EQ(qzk_test::pixelAt(frame, 60, 120), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(frame, 120, 120), qzk_test::kBlack);

    race->hideTutorialDirection();
    EXPECT_EQ(qzk_test::pixelAt(shot(), 80, 120), qzk_test::kBlack);
    race->showTutorialDirection(Vector3Fx(100 * 4096, 100 * 4096, 0), kIdentity, kBlue);
    race->reset();
    EXPECT_FALSE(race->isTutorialDirectionShown());
    EXPECT_EQ(qzk_test::pixelAt(shot(), 120, 120), qzk_test::kBlack);
    // The race's release frees the model: nothing to show any more.
    race->release();
    EXPECT_FALSE(race->hasTutorialDirectionModel());
    race->showTutorialDirection(Vector3Fx(100 * 4096, 100 * 4096, 0), kIdentity, kBlue);
    EXPECT_FALSE(race->isTutorialDirectionShown());
}

// The arrow swings along its orientation's row 2 at 2.0 units per second,
// turning every 0.5 s before the frame's step, starting towards minus Z.
// Each component moves by dt x (speed x row) with both products rounded
// (raw (a b + 2048) >> 12): an axis-aligned pose comes back exactly, an odd
// component drifts by one raw unit per swing out and back. Nothing moves
// while hidden.
TEST_F(WordBuilderArrowTest, TheArrowSwingsAlongItsZAxisWithTheRoundedProducts) {
    open("arrow");
    struct Case {
        const char* what;
        MtxFx33 pose;
        Vector3Fx start;
        Vector3Fx after[4];
    };
    // At 30 degrees about Y: sin 2048, cos 3547 (3547.24 rounded). Out
    // (speed -8192): x inner (-8192 x 2048 + 2048) >> 12 = -4096, outer
    // (1024 x -4096 + 2048) >> 12 = -1024 (from -1023.5); z inner
    // (-8192 x 3547 + 2048) >> 12 = -7094, outer (1024 x -7094 + 2048) >> 12
    // = -1773 (from -1773.0). Back: x 1024 (1024.5), z 1774 (1774.0).
    const Case cases[] = {
        {"identity",
         kIdentity,
         {4096, 8192, 12288},
         {{4096, 8192, 10240}, {4096, 8192, 12288}, {4096, 8192, 14336}, {4096, 8192, 12288}}},
        {"along minus x",
         {{{0, 0, 4096}, {0, 4096, 0}, {-4096, 0, 0}}},
         {0, 0, 0},
         {{2048, 0, 0}, {0, 0, 0}, {-2048, 0, 0}, {0, 0, 0}}},
        {"30 degrees",
         {{{3547, 0, -2048}, {0, 4096, 0}, {2048, 0, 3547}}},
         {0, 0, 0},
         {{-1024, 0, -1773}, {0, 0, 1}, {1024, 0, 1775}, {0, 0, 2}}},
    };
    const auto expectAt = [&](const Vector3Fx& want, int step) {
        const Vector3Fx& got = race->getTutorialDirectionPosition();
        EXPECT_EQ(got.x, want.x) << "step " << step;
        EXPECT_EQ(got.y, want.y) << "step " << step;
        EXPECT_EQ(got.z, want.z) << "step " << step;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        race->showTutorialDirection(c.start, c.pose, kBlue);
        for (int step = 0; step < 4; ++step) {
            race->updateTutorialDirection(1024);
            expectAt(c.after[step], step + 1);
        }
        race->hideTutorialDirection();
        race->updateTutorialDirection(1024);
        expectAt(c.after[3], 5);
    }
    // A second swing of the 30-degree pose drifts on: (0, 0, 3) then (0, 0, 4).
    race->showTutorialDirection(Vector3Fx(0, 0, 2), cases[2].pose, kBlue);
    for (int step = 0; step < 4; ++step) race->updateTutorialDirection(1024);
    expectAt(Vector3Fx(0, 0, 4), 4);
}

// A node without "model" (id -1) or naming a file that is no model (the
// texture): traced,
// no arrow; showing and drawing do nothing.
TEST_F(WordBuilderArrowTest, WithoutAModelTheArrowIsTracedAndNothingIsShown) {
    for (const char* model : {"", "0"}) {
        SCOPED_TRACE(model);
        archive.reset();
        textures.reset();
        archive = std::make_unique<racefix::RaceArchive>(folder.path() / (std::string("t") + model));
        open(model);
        EXPECT_FALSE(race->hasTutorialDirectionModel());
        EXPECT_NE(trace.find("Tutorial direction"), std::string::npos) << trace;
        race->showTutorialDirection(Vector3Fx(100 * 4096, 100 * 4096, 0), kIdentity, kBlue);
        EXPECT_FALSE(race->isTutorialDirectionShown());
        EXPECT_EQ(qzk_test::pixelAt(shot(), 120, 120), qzk_test::kBlack);
    }
}

}  // namespace
