// Drawing the boost pad: the quad corners against scale x road frame x
// translation (y + 0.2) x the model-view read back from GL, worked by hand
// in doubles; the pad read back on screen; an off-screen pad and pad lists
// of other than 4 vertices queue nothing.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "Platform/Control/GLObserve.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/QuadRenderService.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/BoostAreaResources.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_BoostArea.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tests/RacingEngine/Display/QuadCornerKit.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/GamePlay/TrackObject/Area/AreaFixture.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

// One in the 20.12 fixed-point format the tests compare against, so 1.5 is kOne * 3 / 2 = 6144 and
// 0.2 is 819 / 4096.
constexpr fx32 kOne = 4096;
using quadfix::kUnitSquareCorners;
using quadfix::kUnitSquareMesh;
using quadfix::loadModelView;
using quadfix::pushView;
using qzk_test::captureStdout;

// Each test gets a GL context, the game services, a straight road with its scene, an archive in a
// temporary folder and a quad service that the scene points at, so the pad's render calls have
// somewhere to queue.
class PadDrawTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Replaces the port's GL state block with a fresh one before anything else touches GL.
        GLPort::GGLState = GLPort::GLStateBlock(0);
        captureStdout([&] { life.gameLogicData(); });
        // The scene and the track are released through the services' end hook rather than at
        // member destruction, so they go while the services they were built on still run.
        life.atEnd([this] {
            scene.reset();
            track.reset();
        });
        life.collisionProcessor();
        // Engine class 0 on a forward track; the reversed test sets mReverse to 1 before it calls
        // open.
        GameLogicData::sm_instance->getRaceSettings().mEngineClass = 0;
        GameLogicData::sm_instance->getRaceSettings().mReverse = 0;
        track = std::make_unique<road::StraightRoad>(6, 2);
        // The sub-space is initialised only once the road exists.
        CollisionProcessor::sGetInstance()->initSubSpace();
        scene = std::make_unique<road::RaceScene>();
        archive = std::make_unique<racefix::RaceArchive>(folder.path());
        // The quad queue holds at most 16 quads, and the camera culls at far planes of 60 and 90.
        ASSERT_TRUE(racedisplay_test::useConfiguration(
            {{"Scene", {{"QuadRenderQuota", "unsigned int", "16"}}},
             {"Camera", {{"CullFarPlane_Near", "float", "60.0"}, {"CullFarPlane_Medium", "float", "90.0"}}}}));
        quads.Initialize();
        // Without this pointer render traces "mQuadRenderService missing" and queues nothing (see
        // the last test).
        scene->mScene.mQuadRenderService = &quads;
    }
    void TearDown() override {
        // Resources and pad lists are released before the texture manager they were loaded
        // through. The quad service is destroyed next. The current camera is cleared because the
        // frustum test points it at a local.
        resources.reset();
        manager.reset();
        quads.Destroy();
        CameraManager::mCurrentCamera = nullptr;
        life.stopAll();
        archive.reset();
    }
    // The archive with a red texture, the pad model of meshes and a pad
    // entry 4.0 x 10.0 at the middle of section 1; the resources loaded.
    void open(const std::vector<std::string>& meshes) {
        // The single texture is solid red, which is what the screenshot test looks for.
        const int red = archive->addSolidTexture("red", {255, 0, 0, 255});
        const int model = archive->addModel("pad.bin", meshes);
        // The tree gives boosttime 1.5 (6144 in 20.12), one texture array naming the red id, and
        // exactly one area entry for index 0 to pick up below.
        archive->setTree(
            "<resource name=\"tracks\"><resource name=\"trackobjectconfig\"><resource name=\"boostarea\">"
            "<fileid name=\"model\">" +
            std::to_string(model) +
            "</fileid><fx32 name=\"boosttime\">1.5</fx32><resource name=\"textures\"><array name=\"texture\" "
            "type=\"resource\"><resource><array name=\"name\" type=\"fileid\"><item>" +
            std::to_string(red) + "</item></array></resource></array></resource></resource></resource></resource>" +
            "<array name=\"areas\" type=\"resource\">" + areafix::entry({1, "0", "5", "4", "10"}) + "</array>");
        ASSERT_TRUE(archive->open());
        manager = std::make_unique<TextureManager>(&animator);
        resources = std::make_unique<BoostAreaResources>();
        resources->init(manager.get());
        // The pad keeps a pointer to the shared resources, so resources must outlive it.
        pad = std::make_unique<VOR_BoostArea>(resources.get());
        const SResource* entry = SResources::sResource->getRoot()->getResourceArray(MemberName("areas"))[0];
        ASSERT_TRUE(pad->init(entry, manager.get()));
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::unique_ptr<road::StraightRoad> track;
    std::unique_ptr<road::RaceScene> scene;
    std::unique_ptr<racefix::RaceArchive> archive;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
    std::unique_ptr<BoostAreaResources> resources;
    std::unique_ptr<VOR_BoostArea> pad;
    QuadRenderService quads;
};

TEST_F(PadDrawTest, CornersAreScaleFrameTranslationAndModelView) {
    open({kUnitSquareMesh});
    // The boost time read from the tree: 1.5 x 4096 = 6144.
    EXPECT_EQ(resources->mBoostTime, kOne * 3 / 2);
    // Set by hand: no camera is set here, so update is not what makes the pad visible.
    pad->mIsVisible = True;
    // render reads the model-view back from GL, so it must be loaded first.
    loadModelView();
    pad->render();
    // By hand: scale (4, 1, 10), identity road frame, translation (0, 0.2,
    // 15) with 0.2 as its 20.12 value 819 / 4096; every product is exact.
    std::vector<int32_t> expected;
    // For example, the model corner (1, 0, 1) is expected at (4, 0.2, 25) before the view is
    // applied.
    for (const auto& v : kUnitSquareCorners) pushView(expected, v[0] * 4, v[1] + 819.0 / 4096, v[2] * 10 + 15);
    EXPECT_EQ(quadfix::renderedCorners(quads), expected);
    pad->render();
    const std::vector<int32_t> got = quadfix::renderedCorners(quads);
    // Corner 0 at (140, 70), corner 3 at (180, 170) on screen.
    EXPECT_EQ(got[0], 140 << 16);
    EXPECT_EQ(got[1], 70 << 16);
    EXPECT_EQ(got[9], 180 << 16);
    EXPECT_EQ(got[10], 170 << 16);
}

TEST_F(PadDrawTest, OnAReversedTrackThePadIsDrawnTurnedHalfRound) {
    // Must be set before open, since the pad reads the direction when it is initialised.
    GameLogicData::sm_instance->getRaceSettings().mReverse = 1;
    open({kUnitSquareMesh});
    pad->mIsVisible = True;
    loadModelView();
    pad->render();
    // The road frame's lateral and along-road rows are negated: a model
    // corner (x, 0, z) lands at (-4 x, 0.2, 15 - 10 z).
    std::vector<int32_t> expected;
    // For example, the model corner (1, 0, 1) now lands at (-4, 0.2, 5).
    for (const auto& v : kUnitSquareCorners) pushView(expected, -v[0] * 4, v[1] + 819.0 / 4096, 15 - v[2] * 10);
    const std::vector<int32_t> got = quadfix::renderedCorners(quads);
    EXPECT_EQ(got, expected);
    // Corner 0 now at (180, 170), corner 3 at (140, 70).
    EXPECT_EQ(got[0], 180 << 16);
    EXPECT_EQ(got[1], 170 << 16);
    EXPECT_EQ(got[9], 140 << 16);
    EXPECT_EQ(got[10], 70 << 16);
}

TEST_F(PadDrawTest, ResourcesWithoutATextureManagerLoadNoListAndSaySo) {
    // open is still needed so the resource tree that init reads is loaded.
    open({kUnitSquareMesh});
    BoostAreaResources untextured;
    // With no texture manager, init traces and leaves display list 0 without graphic data, but it
    // still reads the boost time.
    std::string out = captureStdout([&] { untextured.init(nullptr); });
    EXPECT_NE(out.find("tm!= 0, pad list 0 not loaded"), std::string::npos) << out;
    EXPECT_EQ(untextured.mBoostTime, kOne * 3 / 2);
    ASSERT_NE(untextured.mModel.getDisplayList(0), nullptr);
    EXPECT_EQ(untextured.mModel.getDisplayList(0)->mGraphicData, nullptr);
    // release empties the model's list count to 0.
    untextured.release();
    EXPECT_EQ(untextured.mModel.getNumDisplayLists(), 0);
    untextured.release();  // a second release does nothing
}

TEST_F(PadDrawTest, ThePadShowsOnScreen) {
    open({kUnitSquareMesh});
    pad->mIsVisible = True;
    const auto shot = qzk_test::screenShot([&] {
        loadModelView();
        pad->render();
        // The queue is drawn under an identity model-view.
        glLoadIdentity();
        quads.Render();
    });
    // The pad covers x 140 to 180 and y 70 to 170. Its centre (160, 120) and a point just inside
    // corner 0 must be red, while points above, left and right of it stay black.
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 145, 75), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 60), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(shot, 130, 120), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(shot, 190, 120), qzk_test::kBlack);
}

TEST_F(PadDrawTest, APadOutsideTheFrustumQueuesNoQuad) {
    open({kUnitSquareMesh});
    RaceCamera camera(False);
    // The camera is a local, so TearDown clears this pointer again.
    CameraManager::mCurrentCamera = &camera;
    const struct {
        VecFx32 look, right;
        bool visible;
    } cases[] = {// The look axis points back out of the view, as GL's z: (0, 0, -1) faces +z.
                 {{0, 0, -kOne}, {-kOne, 0, 0}, true},
                 {{0, 0, kOne}, {kOne, 0, 0}, false}};
    for (const auto& c : cases) {
        // The eye is at height 1. Looking along +z faces the pad, which spans z 5 to 25, so it is
        // queued; looking along -z puts it behind the eye, so it is culled.
        camera.setAll({0, kOne, 0}, c.look, {0, kOne, 0}, c.right);
        camera.calculate();
        // update recomputes mIsVisible from the current camera, overriding any earlier value.
        pad->update(0);
        EXPECT_EQ(bool(pad->mIsVisible), c.visible);
        loadModelView();
        pad->render();
        // Only the draws issued while logging is on are counted.
        Platform::GLObserve::logDraws(true);
        quads.Render();
        Platform::GLObserve::logDraws(false);
        EXPECT_EQ(Platform::GLObserve::drawLog().size(), c.visible ? 1u : 0u);
    }
    CameraManager::mCurrentCamera = nullptr;
    // With no current camera, update leaves the pad invisible.
    pad->update(0);
    EXPECT_FALSE(pad->mIsVisible) << "no camera";
}

TEST_F(PadDrawTest, AListWithoutFourVerticesIsSkippedWithATrace) {
    // List 0 holds the 8 vertices of two quads, list 1 the pad.
    open({racefix::meshText({{0, 0, 1, 1, 0}, {2, 0, 3, 1, 0}}, {0}), kUnitSquareMesh});
    pad->mIsVisible = True;
    loadModelView();
    const std::string out = captureStdout([&] { pad->render(); });
    EXPECT_NE(out.find("pad list 0 holds 8 vertices, not 4; skipped"), std::string::npos) << out;
    Platform::GLObserve::logDraws(true);
    quads.Render();
    Platform::GLObserve::logDraws(false);
    ASSERT_EQ(Platform::GLObserve::drawLog().size(), 1u);
    // A count of 6 is a single quad, so only list 1 reached the queue.
    EXPECT_EQ(Platform::GLObserve::drawLog()[0].count, 6) << "one quad, from list 1";
}

TEST_F(PadDrawTest, WithoutAQuadServiceNothingIsDrawn) {
    open({kUnitSquareMesh});
    pad->mIsVisible = True;
    // Cleared after open so that only render meets the null service.
    scene->mScene.mQuadRenderService = nullptr;
    const std::string out = captureStdout([&] { pad->render(); });
    EXPECT_NE(out.find("mQuadRenderService missing"), std::string::npos) << out;
}

}  // namespace
