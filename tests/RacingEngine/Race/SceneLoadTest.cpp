// The race scene's loading: the race's set-up, the track from the track
// table, the karts with the settings' player driver, in that order with
// the loading screen advanced between the steps; then the tear-down of
// what the loading made.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/CarRender/CarRenderer.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/Track/TrackDrawFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

std::vector<std::string>* gLog = nullptr;

// A race that records its set-up calls and what the scene holds then.
class LoadingRace : public Race {
public:
    Boolean init(Scene* scene, TextureManager* textures) override {
        log.push_back(scene == mScene && textures == scene->mTextureManager && textures != nullptr ? "init" : "init?");
        return True;
    }
    Boolean loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) override {
        log.push_back("cars " + std::to_string(int(driver)) + (parts == nullptr ? "" : " parts") +
                      (mScene->mTrack != nullptr ? " on track" : ""));
        return True;
    }
    void release() override { log.push_back("release"); }
    std::vector<std::string> log;
};

class SceneLoadTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        life.gameLogicData();
        life.collisionProcessor();  // made by the track's load
        ring = std::make_unique<trackdraw::DrawableRing>(folder.path().string());
        trackdraw::Build b;
        b.lists = {{0, 0, -20, 4, 0x542, {255, 0, 0, 255}}};
        ASSERT_TRUE(ring->open(b));
        GameLogicData::sm_instance->mTrackRes[3] = ring->trackRecord();
        GameLogicData::sm_instance->getRaceSettings().mTrackId = 3;
        GameLogicData::sm_instance->getRaceSettings().mPlayerDriver = CarDriverInfo::DriverType(4);
        race.mScene = &scene;
        scene.mRace = &race;
        gLog = &race.log;
        LoadingHook::SetLoadingUpdate([] { gLog->push_back("loading"); });
        qzk_test::captureStdout([this] { scene.Initialize(); });
    }
    void TearDown() override {
        qzk_test::captureStdout([this] { scene.Destroy(); });
        life.stopAll();
        LoadingHook::SetLoadingUpdate(nullptr);
        gLog = nullptr;
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        ring.reset();
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    qzk_test::TempFolder folder;
    std::unique_ptr<trackdraw::DrawableRing> ring;
    qzk_test::Services life;
    LoadingRace race;
    Scene scene;
};

TEST_F(SceneLoadTest, TheRaceTrackAndKartsLoadInOrder) {
    CarRenderer::sDrawLight = True;
    const std::string out = qzk_test::captureStdout([this] { scene.load(); });
    EXPECT_FALSE(CarRenderer::sDrawLight);  // cleared with the track loaded
    EXPECT_NE(out.find("Scene:load()!\n"), std::string::npos) << out;
    ASSERT_NE(scene.mTrack, nullptr);
    EXPECT_EQ(scene.mTrack->trackInfo()->getNumDisplayLists(), 1);
    EXPECT_NE(scene.mSkyBox, nullptr);
    ASSERT_NE(scene.mCollideWorld, nullptr);
    EXPECT_EQ(CameraManager::mCameraIndex, CameraType_Race);

    // The track's own loading steps advance the screen too; the scene's
    // steps are the ones around the race's calls and the last two.
    const std::vector<std::string>& log = race.log;
    ASSERT_GE(log.size(), 8u);
    EXPECT_EQ(log[0], "loading");  // the camera
    EXPECT_EQ(log[1], "init");
    EXPECT_EQ(log[2], "loading");
    const std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"loading", "cars 4 on track", "loading", "loading"}));

    // Every start begins in the track's start section.
    const TrackInfo* info = scene.mTrack->trackInfo();
    scene.NotifySceneReadyStageBegin();
    ASSERT_NE(scene.mTrack->getCurrentSection(), nullptr);
    EXPECT_EQ(scene.mTrack->getCurrentSection(), info->getTrackSection(info->getStartSectionIndex()));

    race.log.clear();
    qzk_test::captureStdout([this] { scene.Destroy(); });
    EXPECT_EQ(race.log, (std::vector<std::string>{"release"}));
    EXPECT_EQ(scene.mTrack, nullptr);
    EXPECT_EQ(scene.mSkyBox, nullptr);
    EXPECT_EQ(scene.mCollideWorld, nullptr);  // the world load made is gone
}

// The loaded track drawn by the scene under its race camera: from (0, 5, 0)
// looking along -z with a 90-degree view, the red road quad at z = -20 (5
// below the eye) shows a quarter of the half-height below the centre, at
// row 150; above the horizon nothing is drawn.
TEST_F(SceneLoadTest, TheSceneDrawsTheLoadedRoadUnderTheRaceCamera) {
    ASSERT_TRUE(racedisplay_test::useConfiguration({{"Camera", {{"CullFarPlane_Far", "float", "200"}}}}));
    qzk_test::captureStdout([this] { scene.load(); });
    RaceCamera* camera = dynamic_cast<RaceCamera*>(&scene.GetCurrentCamera());
    ASSERT_NE(camera, nullptr);
    constexpr fx32 kOne = 4096;
    camera->setAll({0, 5 * kOne, 0}, {0, 0, kOne}, {0, kOne, 0}, {kOne, 0, 0});
    camera->calculate();
    camera->section = const_cast<TrackSection*>(scene.mTrack->trackInfo()->getTrackSection(0));
    scene.mTrack->update(68, camera);
    const auto shot = qzk_test::screenShot([this] { scene.render(); });
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 150), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 100), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(shot, 40, 150), qzk_test::kBlack);
}

}  // namespace
