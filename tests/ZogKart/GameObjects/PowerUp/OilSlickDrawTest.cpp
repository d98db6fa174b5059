// Drawing the thrown and dropped power-ups. The oil slick: its quad corners
// against scale x the slick's frame x translation to the drop x the
// model-view read back from GL, worked by hand in doubles, on a forward
// and a reversed track; the slick read back on screen; model lists of
// other than 4 vertices skipped with a trace; nothing without a quad
// service or while hidden. The life ring and the anchor: their models read
// back at their place, drawn right with a buffer object left bound; each
// driver's anchor model for the kart renderer.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "Platform/Control/GLObserve.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/QuadRenderService.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/LifeRing.h"
#include "ZogKart/GameObjects/PowerUp/OilSlick.h"
#include "ZogKart/GameObjects/PowerUp/PowerUps.h"
#include "tests/RacingEngine/Display/QuadCornerKit.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace oil_slick_draw_test {

constexpr fx32 kOne = 4096;
using quadfix::kUnitSquareCorners;
using quadfix::kUnitSquareMesh;
using quadfix::loadModelView;
using quadfix::pushView;
using qzk_test::captureStdout;

class OilSlickDrawTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        captureStdout([&] { life.gameLogicData(); });
        life.atEnd([this] {
            scene.reset();
            track.reset();
        });
        life.collisionProcessor();
        GameLogicData::sm_instance->getRaceSettings().mReverse = 0;
        track = std::make_unique<road::StraightRoad>(6, 2);
        CollisionProcessor::sGetInstance()->initSubSpace();
        scene = std::make_unique<road::RaceScene>();
        archive = std::make_unique<racefix::RaceArchive>(folder.path());
        ASSERT_TRUE(racedisplay_test::useConfiguration({{"Scene", {{"QuadRenderQuota", "unsigned int", "16"}}}}));
        quads.Initialize();
        scene->mScene.mQuadRenderService = &quads;
        user.place(track->section(1), 5 * kOne, 0);
    }
    void TearDown() override {
        slick.reset();
        resource.release();
        manager.reset();
        quads.Destroy();
        life.stopAll();
        archive.reset();
    }
    // The archive with a red texture and the slick model of meshes under
    // "weapons" > "oilslick"; the resource loaded and a visible slick
    // dropped by the user.
    void open(const std::vector<std::string>& meshes) {
        openArchive(meshes);
        resource.init(manager.get());
        slick = std::make_unique<OilSlick>(1, &user, resource);
        slick->mVisible = True;
    }
    // The archive with a red texture and the model of meshes as the slick
    // and the ring, and with anchors five anchor models (else none).
    void openArchive(const std::vector<std::string>& meshes, bool anchors = false) {
        const int red = archive->addSolidTexture("red", {255, 0, 0, 255});
        const int model = archive->addModel("slick.bin", meshes);
        // The anchors: 1 to 5 quads side by side, told apart by their count.
        const char* keys[] = {"model", "modelhemlund", "modelgrivelot", "modelmorva", "modeltellowarp"};
        for (int k = 0; anchors && k < 5; ++k) {
            std::vector<racefix::Quad> quads;
            for (int q = 0; q <= k; ++q) quads.push_back({2 * q, 0, 2 * q + 1, 1});
            anchorModels[keys[k]] = archive->addModel(std::string(keys[k]) + ".bin", {racefix::meshText(quads, {0})});
        }
        const std::string textures =
            "<resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource>"
            "<array name=\"name\" type=\"fileid\"><item>" +
            std::to_string(red) + "</item></array></resource></array></resource>";
        const std::string id = std::to_string(model);
        std::string anchorRecord = "<resource name=\"anchordrag\">";
        for (const auto& [key, file] : anchorModels)
            anchorRecord += "<fileid name=\"" + key + "\">" + std::to_string(file) + "</fileid>";
        archive->setTree("<resource name=\"weapons\"><resource name=\"oilslick\"><fileid name=\"model\">" + id +
                         "</fileid>" + textures + "</resource><resource name=\"lifering\"><fileid name=\"model\">" +
                         id + "</fileid>" + textures + "</resource>" + anchorRecord + textures +
                         "</resource></resource>");
        ASSERT_TRUE(archive->open());
        manager = std::make_unique<TextureManager>(&animator);
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::unique_ptr<road::StraightRoad> track;
    std::unique_ptr<road::RaceScene> scene;
    std::unique_ptr<racefix::RaceArchive> archive;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
    road::ProbeCar user{"user"};
    OilSlickResource resource;
    std::unique_ptr<OilSlick> slick;
    QuadRenderService quads;
    std::map<std::string, int> anchorModels;
};

// The road runs along +z with its right towards -x; the slick lies at
// (0, 0, 15). The frame's rows are the road's shape direction (across the
// road, +x), the normal (+y) and their product (along the road, +z): a
// model corner (x, 0, z) lands at (x, 0, 15 + z).
TEST_F(OilSlickDrawTest, CornersAreScaleFrameTranslationAndModelView) {
    open({kUnitSquareMesh});
    loadModelView();
    slick->render();
    std::vector<int32_t> expected;
    for (const auto& v : kUnitSquareCorners) pushView(expected, v[0], v[1], 15 + v[2]);
    const std::vector<int32_t> got = quadfix::renderedCorners(quads);
    EXPECT_EQ(got, expected);
    // Corner 0 at (155, 115), corner 3 at (165, 125) on screen.
    EXPECT_EQ(got[0], 155 << 16);
    EXPECT_EQ(got[1], 115 << 16);
    EXPECT_EQ(got[9], 165 << 16);
    EXPECT_EQ(got[10], 125 << 16);
}

// Reversed: the first and third rows negated, so (x, 0, z) lands at
// (-x, 0, 15 - z).
TEST_F(OilSlickDrawTest, OnAReversedTrackTheSlickIsDrawnTurnedHalfRound) {
    GameLogicData::sm_instance->getRaceSettings().mReverse = 1;
    open({kUnitSquareMesh});
    loadModelView();
    slick->render();
    std::vector<int32_t> expected;
    for (const auto& v : kUnitSquareCorners) pushView(expected, -v[0], v[1], 15 - v[2]);
    const std::vector<int32_t> got = quadfix::renderedCorners(quads);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got[0], 165 << 16);
    EXPECT_EQ(got[1], 125 << 16);
}

TEST_F(OilSlickDrawTest, TheSlickShowsOnScreen) {
    open({kUnitSquareMesh});
    const auto shot = qzk_test::screenShot([&] {
        loadModelView();
        slick->render();
        glLoadIdentity();
        quads.Render();
    });
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 157, 117), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 110), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(shot, 170, 120), qzk_test::kBlack);
}

// A model list of other than four vertices stops nothing: it is skipped and
// traced, the other lists are drawn.
TEST_F(OilSlickDrawTest, AListWithoutFourVerticesIsSkippedWithATrace) {
    open({racefix::meshText({{0, 0, 1, 1, 0}, {2, 0, 3, 1, 0}}, {0}), kUnitSquareMesh});
    loadModelView();
    const std::string out = captureStdout([&] { slick->render(); });
    EXPECT_NE(out.find("Oil slick: list 0 holds 8 vertices, not 4; skipped"), std::string::npos) << out;
    Platform::GLObserve::logDraws(true);
    quads.Render();
    Platform::GLObserve::logDraws(false);
    ASSERT_EQ(Platform::GLObserve::drawLog().size(), 1u);
    EXPECT_EQ(Platform::GLObserve::drawLog()[0].count, 6) << "one quad, from list 1";
}

TEST_F(OilSlickDrawTest, HiddenOrWithoutAQuadServiceNothingIsQueued) {
    open({kUnitSquareMesh});
    loadModelView();
    slick->mVisible = False;
    slick->render();
    slick->mVisible = True;
    scene->mScene.mQuadRenderService = nullptr;
    const std::string out = captureStdout([&] { slick->render(); });
    EXPECT_NE(out.find("mQuadRenderService missing"), std::string::npos) << out;
    Platform::GLObserve::logDraws(true);
    quads.Render();
    Platform::GLObserve::logDraws(false);
    EXPECT_TRUE(Platform::GLObserve::drawLog().empty());
}

// The ring's model at the ring's place raised by 1.0 (which the top-down
// model-view turns into depth only): the square at (0, 0, 15) covers
// (155, 115) to (165, 125), also with another buffer object left bound.
TEST_F(OilSlickDrawTest, TheRingIsDrawnAtItsPlaceWithABufferLeftBound) {
    openArchive({kUnitSquareMesh});
    LifeRingResource ringRes;
    ringRes.init(manager.get());
    user.mPosition = Vector3Fx(0, 0, 15 * kOne);
    LifeRing ring(1, &user, ringRes);
    GLuint stray = 0;
    glGenBuffers(1, &stray);
    const auto shot = qzk_test::screenShot([&] {
        const GLfixed junk[8] = {};
        glBindBuffer(GL_ARRAY_BUFFER, stray);
        glBufferData(GL_ARRAY_BUFFER, sizeof junk, junk, GL_STATIC_DRAW);
        loadModelView();
        ring.render();
    });
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &stray);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 157, 117), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 110), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(shot, 170, 120), qzk_test::kBlack);
    ringRes.release();
}

// The vertices of the model's list, 0 for no model.
unsigned verticesOf(const ModelData* model) {
    const DisplayList* list = model != nullptr ? model->getDisplayList(0) : nullptr;
    return list != nullptr && list->mGraphicData != nullptr ? list->mGraphicData->drawCall.vertexCount : 0;
}

// The kart renderer's anchor of each driver (through the registered kart
// looks): Hemlund (0) 2 quads, Tellowarp (2) 5, Grivelot (4) 3, Morva (6) 4,
// every other driver the default anchor's 1 quad; four vertices a quad (the
// tool shares the two triangles' corners).
TEST_F(OilSlickDrawTest, EachDriverHangsItsOwnAnchor) {
    openArchive({kUnitSquareMesh}, true);
    PowerUps::Register();
    std::unique_ptr<CarAnchorLook> look(CarPowerUpLooks::get()->createAnchorResource());
    PowerUps::Withdraw();
    ASSERT_NE(look, nullptr);
    look->init(manager.get());
    const unsigned quadsOf[] = {2, 1, 5, 1, 3, 1, 4, 1};
    for (int driver = 0; driver < 8; ++driver)
        EXPECT_EQ(verticesOf(look->GetModel(CarDriverInfo::DriverType(driver))), 4 * quadsOf[driver]) << driver;
    look->release();
    EXPECT_EQ(look->GetModel(CarDriverInfo::DriverType(0)), nullptr) << "released";
}

}  // namespace oil_slick_draw_test
