// A whole race on a drawable ring through the race scene: six test karts
// with tool-built looks (one flat body of its own colour a car id) run the
// ready, go and finish stages; frames drawn by the scene under a race
// camera above the start are read back and show the road and every kart
// where its pose says it is (the camera's section sees its neighbours, so
// the far quarter of the ring stays dark). The frames are also saved as PNG pictures in
// the build folder (tests/RacingEngine/Race/ring-*.png) to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/RacingEngine/Car/KartFixture.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/Race/RaceKit.h"
#include "tests/RacingEngine/Track/TrackDrawFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace ringscene {

using qzk_test::Rgba;

constexpr fx32 kOne = 4096;
constexpr fx32 kFrame = kOne / 60;
constexpr int kCarIds = 7;
// A kart's body: a square of half size 0.6, 0.3 above its ground point.
constexpr double kBodyHalf = 0.6, kBodyHeight = 0.3;
// The ring: four 10.0-long sections (corners 10 / sqrt 2 from the middle),
// a road of half width 3.0; the start line begins at (kStartX, 0, 0).
const double kStartX = 10.0 / std::sqrt(2.0);
// The race camera 16.0 above the start, looking straight down, screen up
// along -z: with its 90-degree view a unit on the ground spans 120 / 16
// pixels.
constexpr double kEyeHeight = 16.0;

const Rgba kRoad{96, 96, 96, 255};
const Rgba kKartColour[kCarIds] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},  {255, 255, 0, 255},
                                   {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 128, 0, 255}};

racefix::Rgba8 rgba8(const Rgba& c) { return {c.r, c.g, c.b, c.a}; }

std::string fileId(const char* name, int id) {
    return "<fileid name=\"" + std::string(name) + "\">" + std::to_string(id) + "</fileid>";
}

// A "carbodylist" entry: the body file and its one texture.
std::string bodyEntry(int body, int texture) {
    return "<resource>" + fileId("model", body) +
           "<resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource><array name=\"name\" "
           "type=\"fileid\"><item>" +
           std::to_string(texture) + "</item></array></resource></array></resource></resource>";
}

// The "cars" members of the looks: a player kart has its race body, a
// computer-driven one its race and start-line bodies (the same file here).
std::string looks(const std::vector<int>& bodies, const std::vector<int>& textures) {
    std::string player = "<array name=\"playercars\" type=\"resource\">";
    std::string ai = "<array name=\"aicars\" type=\"resource\">";
    for (size_t i = 0; i < bodies.size(); ++i) {
        const std::string one = bodyEntry(bodies[i], textures[i]);
        player += "<resource><resource name=\"carres\"><array name=\"carbodylist\" type=\"resource\">" + one +
                  "</array></resource></resource>";
        ai += "<resource><resource name=\"carres\"><array name=\"carbodylist\" type=\"resource\">" + one + one +
              "</array></resource></resource>";
    }
    return player + "</array>" + ai + "</array>";
}

// The pixels of one colour in a shot: their count and mean place.
struct Spot {
    int count = 0;
    double x = 0, y = 0;
};

Spot spotOf(const std::vector<Rgba>& shot, const Rgba& colour) {
    Spot s;
    for (int y = 0; y < qzk_test::kScreenHeight; ++y)
        for (int x = 0; x < qzk_test::kScreenWidth; ++x)
            if (qzk_test::pixelAt(shot, x, y) == colour) {
                ++s.count;
                s.x += x + 0.5;
                s.y += y + 0.5;
            }
    if (s.count > 0) s.x /= s.count, s.y /= s.count;
    return s;
}

// Where the camera shows a point of height h above the world point (x, z):
// the screen's middle is below the eye, 120 pixels span (eye height - h).
void project(double x, double z, double h, double& sx, double& sy) {
    const double scale = 120.0 / (kEyeHeight - h);
    sx = 160.0 + (x - kStartX) * scale;
    sy = 120.0 + z * scale;
}

class RingSceneTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        life.gameLogicData();
        life.collisionProcessor();  // made by the track's load
        RaceSettings& s = GameLogicData::sm_instance->getRaceSettings();
        s.mEngineClass = 0;
        s.mReverse = 0;
        s.mLapNum = 3;
        s.mTrackId = 0;
        s.mPlayerDriver = CarDriverInfo::DriverType(0);
        s.mCpuCarNum = 5;
        for (int i = 0; i < 5; ++i) s.mCpuCarIds[i] = ECarID(i + 1);
        Car::smCleverCarNum = Car::smNormalCarNum = Car::smStupidCarNum = 0;

        ring = std::make_unique<trackdraw::DrawableRing>(folder.path().string());
        std::vector<int> bodies, textures;
        for (int id = 0; id < kCarIds; ++id) {
            const std::string name = "kart" + std::to_string(id);
            textures.push_back(ring->archive().addSolidTexture(name, rgba8(kKartColour[id])));
            const trackdraw::ListSpec square{0, kBodyHeight, 0, kBodyHalf, 0, rgba8(kKartColour[id])};
            bodies.push_back(ring->archive().addBody(name + ".bin", {trackdraw::quadMesh(square) + "material 0\n"}));
        }
        trackdraw::Build b;
        b.generatorArgs = "--sections 4 --radius " + std::to_string(kStartX) + " --half-width 3 --segments 1";
        b.lists = {{0, 0, 0, 0, 0, rgba8(kRoad)}};
        b.extraRootMembers = kartfix::treeMembers(5, 0, 0, looks(bodies, textures));
        ASSERT_TRUE(ring->open(b));
        GameLogicData::sm_instance->mTrackRes[0] = ring->trackRecord();
        const SResource* kart0 =
            SResources::sResource->getRoot()->getResourceArray(MemberName("karts"))[kartfix::FullCar]->getResource(
                MemberName("car"));
        for (int id = 0; id < kCarIds; ++id) GameLogicData::sm_instance->mCarRes[id] = kart0;

        race.mScene = &scene;
        scene.mRace = &race;
        gScene = &scene;
        // The grid offsets and the cameras' cull distances (read when the
        // scene sets its cameras up): karts are culled by the medium one.
        ASSERT_TRUE(racedisplay_test::useConfiguration(
            {{"Car",
              {{"StartLineAlignForwardOffset", "float", "2.0"},
               {"StartLineAlignSideOffset", "float", "1.5"},
               {"StartLineOrignOffset", "float", "-3.0"}}},
             {"Camera", {{"CullFarPlane_Medium", "float", "200"}, {"CullFarPlane_Far", "float", "200"}}}}));
        qzk_test::captureStdout([this] { scene.Initialize(); });
        qzk_test::captureStdout([this] { scene.load(); });
        ASSERT_EQ(race.getCarNum(), 6);
    }
    void TearDown() override {
        qzk_test::captureStdout([this] { scene.Destroy(); });
        gScene = nullptr;
        life.stopAll();
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        ring.reset();
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }

    // The scene's frame under the race camera above the start, saved as
    // ring-NAME.png in the build folder.
    std::vector<Rgba> frame(const std::string& name) {
        RaceCamera* camera = dynamic_cast<RaceCamera*>(&scene.GetCurrentCamera());
        EXPECT_NE(camera, nullptr);
        if (camera == nullptr) return {};
        const fx32 ex = static_cast<fx32>(std::lround(kStartX * kOne));
        camera->setAll({ex, static_cast<fx32>(kEyeHeight * kOne), 0}, {0, kOne, 0}, {0, 0, -kOne}, {kOne, 0, 0});
        // The player's chase camera sets the view angle from its speed
        // curves, which this tree lacks: the test's view is 45 degrees.
        camera->viewAngle = 45 * kOne;
        camera->calculate();
        camera->section = const_cast<TrackSection*>(scene.mTrack->trackInfo()->getTrackSection(0));
        scene.mTrack->update(kFrame, camera);
        // The karts' visibility is decided against the camera the frame is
        // drawn with; the player's chase camera moved the race camera
        // during the update, so it is decided again under the test's view.
        for (Car* car : race.mCars) car->updateVisibility();
        std::vector<Rgba> shot = qzk_test::screenShot([this] { scene.render(); });
        std::vector<uint8_t> bytes;
        for (const Rgba& p : shot) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        spritefix::writePng(qzk_test::binaryDir() + "/tests/RacingEngine/Race/ring-" + name + ".png",
                            qzk_test::kScreenWidth, qzk_test::kScreenHeight, bytes);
        return shot;
    }

    // Every kart shows in its own colour where its pose puts it; the road
    // shows too.
    void expectKartsWhereTheyAre(const std::vector<Rgba>& shot, const std::string& when) {
        EXPECT_GT(spotOf(shot, kRoad).count, 2000) << when;
        for (Car* car : race.mCars) {
            const Spot spot = spotOf(shot, kKartColour[car->mCarId]);
            // A body spans about 9 x 9 pixels; the road lists may hide none
            // of it (karts draw after the track).
            EXPECT_GT(spot.count, 60) << when << " car id " << car->mCarId;
            double sx = 0, sy = 0;
            const Vector3Fx& p = car->mBehavior.mPosition;
            project(p.x / double(kOne), p.z / double(kOne), p.y / double(kOne) + kBodyHeight, sx, sy);
            EXPECT_NEAR(spot.x, sx, 1.0) << when << " car id " << car->mCarId;
            EXPECT_NEAR(spot.y, sy, 1.0) << when << " car id " << car->mCarId;
            // On a drawn section (all but the far one, 2) the road shows
            // round the body: 7 pixels off its middle, beyond its 4.5.
            // (A kart not found has no place to look round.)
            if (spot.count == 0) continue;
            if (car->getTrackPosition()->mLane.mSection == scene.mTrack->trackInfo()->getTrackSection(2)) continue;
            int road = 0;
            for (auto [dx, dy] : {std::pair{7, 0}, std::pair{-7, 0}, std::pair{0, 7}, std::pair{0, -7}}) {
                const int x = int(spot.x) + dx, y = int(spot.y) + dy;
                const bool onScreen = x >= 0 && x < qzk_test::kScreenWidth && y >= 0 && y < qzk_test::kScreenHeight;
                road += onScreen && qzk_test::pixelAt(shot, x, y) == kRoad;
            }
            EXPECT_GE(road, 2) << when << " car id " << car->mCarId;
        }
    }

    qzk_test::TempFolder folder;
    std::unique_ptr<trackdraw::DrawableRing> ring;
    qzk_test::Services life;
    // The player at 20.0 a second, CPU kart 1 twice as fast, the rest slower.
    racekit::TestKartFactory factory{{20, 40, 10, 12, 14, 16}};
    MultiPlayerRace race;
    Scene scene;
};

TEST_F(RingSceneTest, SixKartsRunTheThreeStagesAndAreDrawnOnTheRoad) {
    for (Car* car : race.mCars) {
        ASSERT_NE(racekit::testKart(car), nullptr);
        ASSERT_NE(car->getRenderer().mInfo, nullptr);
        ASSERT_EQ(car->getRenderer().mInfo->getNumCarBodyDisplayList(), 1) << car->mCarId;
    }

    // Ready: the karts stand on the grid behind the start line.
    scene.NotifySceneReadyStageBegin();
    // Overtaking karts pass through each other: no impact cue, so no audio
    // device is needed.
    for (Car* c : race.mCars) c->mCollidable = False;
    // The test karts drive themselves when the collision processor moves
    // them; their own controllers and behaviours stay out.
    for (Car* c : race.mCars) c->setDelegated(True, 0);
    for (int f = 0; f < 30; ++f) EXPECT_EQ(scene.UpdateSceneReadyStage(kFrame), int(Scene::STAGE_RUNNING));
    const std::vector<Rgba> ready = frame("ready");
    expectKartsWhereTheyAre(ready, "ready");
    for (Car* car : race.mCars) {
        const Spot spot = spotOf(ready, kKartColour[car->mCarId]);
        // Within 8.0 of the start line's middle.
        EXPECT_LT(std::hypot(spot.x - 160.0, spot.y - 120.0), 8.0 * 120.0 / kEyeHeight) << car->mCarId;
    }
    scene.NotifySceneReadyStageEnd();

    // Go: until the player's third lap ends the race.
    scene.NotifySceneGoStageBegin();
    int code = Scene::STAGE_RUNNING, frames = 0;
    while (code == Scene::STAGE_RUNNING && frames < 2000) {
        code = scene.UpdateSceneGoStage(kFrame);
        ++frames;
        if (frames == 120) expectKartsWhereTheyAre(frame("go"), "go");
    }
    EXPECT_EQ(code, int(Scene::STAGE_RACE_OVER));
    EXPECT_EQ(race.mPlayerCar->getTrackPosition()->mLane.mLapCount, 3);
    EXPECT_EQ(race.getCar(1)->mRank, 1);  // CPU kart 1 drives twice as fast
    scene.NotifySceneGoStageEnd();

    // Finish: the karts drive on.
    scene.NotifySceneFinishStageBegin();
    for (int f = 0; f < 60; ++f) EXPECT_EQ(scene.UpdateSceneFinishStage(kFrame), int(Scene::STAGE_FINISHING));
    scene.NotifySceneFinishStageEnd();
    expectKartsWhereTheyAre(frame("finish"), "finish");
}

}  // namespace ringscene
