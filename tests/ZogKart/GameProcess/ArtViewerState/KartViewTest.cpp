// The art viewer state's kart viewer on the sample title: the state opens it
// on the free camera with a kart built outside any race, the action keys
// step through the table once per press and play or leave the driver's
// states, the question toggles on the home key's release and its A shows
// the next driver (after 6 comes 0), and the frame shows the kart with its
// skinned driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/Camera/ArcBall.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/FreeCamera.h"
#include "RacingEngine/Display/CarRender/CarRenderer.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/ArtViewerState/ArtViewState.h"
#include "ZogKart/GameProcess/ArtViewerState/KartViewScene.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr uint32_t kRight = 4, kLeft = 8, kA = 16, kB = 32, kShoulderL = 64, kHome = 256;

class KartViewTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        SampleTitleArchiveTest::SetUp();
        qzk_test::captureStdout([this] { logic.gameLogicDataWithTables(); });
        _ArtViewerArgument = 1;
    }
    void TearDown() override {
        hold(0);
        qzk_test::captureStdout([this] {
            state.ExitState();
            logic.stopAll();
        });
        _ArtViewerArgument = 0;
        SampleTitleArchiveTest::TearDown();
    }
    KartViewScene* open() {
        log += qzk_test::captureStdout([this] {
            state.EnterState();
            state.Update(Fixed::fromRaw(68));
        });
        return dynamic_cast<KartViewScene*>(state.GetCurrentScene());
    }
    // The pad holds mask from this frame on; the frame's key message follows.
    void hold(uint32_t mask) {
        GamePad& pad = InputManager::instance()->getGamePad();
        pad.setKeyValue(mask);
        pad.update();
    }
    void message(EInputMessageType type, uint32_t k) {
        log += qzk_test::captureStdout([&] { state.InputMsgHandler(InputMessage{type, k, 0, 0}); });
    }
    // One frame with mask held (type the frame's message for keys).
    void frame(uint32_t mask, EInputMessageType type, uint32_t keys) {
        hold(mask);
        message(type, keys);
    }
    void press(uint32_t k) {
        frame(k, IMT_KEY_DOWN, k);
        frame(0, IMT_KEY_UP, k);
    }
    void update() {
        log += qzk_test::captureStdout([this] { state.Update(Fixed::fromRaw(68)); });
    }
    qzk_test::Services logic;  // the game logic data, before the title's tree goes
    ArtViewState state;
    std::string log;
};

namespace fs = std::filesystem;

// A copy of the sample title in folder whose resource tree has no
// "driveranimations": the title's archives linked, its main archive packed
// again in the same entry order with the changed tree.
bool writeTitleWithoutFigures(const fs::path& folder) {
    const fs::path title = fs::path(qzk_test::sampleTitleDir()) / "Data";
    fs::create_directories(folder / "Data");
    for (const fs::directory_entry& e : fs::directory_iterator(title))
        if (e.path().filename() != "main.waf") fs::create_symlink(e.path(), folder / "Data" / e.path().filename());
    const fs::path parts = folder / "parts", tree = folder / "tree";
    if (qzk_test::runTool("qzk_waf", {"extract-all", (title / "main.waf").string(), parts.string()}) != 0) return false;
    std::string source = qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/main/tree.xml");
    const std::string key = "name=\"driveranimations\"";
    const size_t at = source.find(key);
    if (at == std::string::npos) return false;
    source.replace(at, key.size(), "name=\"figuresgone\"");
    if (!qzk_test::writeFile(folder / "tree.xml", source)) return false;
    if (qzk_test::runTool("qzk_rdfc", {(folder / "tree.xml").string(), tree.string()}) != 0) return false;
    const fs::path listing = folder / "list.txt";
    if (qzk_test::runTool("qzk_waf", {"list", (title / "main.waf").string()}, listing.string()) != 0) return false;
    std::vector<std::string> args = {"pack", (folder / "Data/main.waf").string()};
    std::istringstream lines(qzk_test::readFile(listing));
    std::string size, name;
    while (std::getline(lines, size, '\t') && std::getline(lines, name)) {
        const fs::path file = fs::exists(tree / name) ? tree / name : parts / name;
        args.push_back("--entry");
        args.push_back(name + "=" + file.string());
    }
    return qzk_test::runTool("qzk_waf", args) == 0;
}

// The kart viewer in that title.
class KartViewWithoutFiguresTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        ASSERT_TRUE(writeTitleWithoutFigures(folder.path()));
        title.workingFolder(folder.path());
        ASSERT_TRUE(title.engineArchive());
        qzk_test::captureStdout([this] {
            data.resourceTree();
            data.gameLogicDataWithTables();
        });
        _ArtViewerArgument = 1;
    }
    void TearDown() override {
        qzk_test::captureStdout([this] {
            state.ExitState();
            data.stopAll();
        });
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        title.stopAll();
        _ArtViewerArgument = 0;
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    qzk_test::TempFolder folder;
    qzk_test::Services title;  // the working folder and the engine's archive
    qzk_test::Services data;   // the tree and the game logic data read from them
    ArtViewState state;
};

}  // namespace

TEST_F(KartViewWithoutFiguresTest, TheKartIsShownWithADriverThatOnlyMovesItsStates) {
    ASSERT_NE(SResources::sResource, nullptr);
    const std::string log = qzk_test::captureStdout([this] {
        state.EnterState();
        state.Update(Fixed::fromRaw(68));
    });
    EXPECT_NE(log.find("Warning: dynamicRes for drivers does not exist"), std::string::npos) << log;
    KartViewScene* viewer = dynamic_cast<KartViewScene*>(state.GetCurrentScene());
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->GetCar(), nullptr);
    ASSERT_NE(viewer->GetCarDriver(), nullptr);
    EXPECT_EQ(viewer->GetCarDriver()->getAnimation(), nullptr);
    EXPECT_EQ(viewer->GetCarDriver()->getCurrentState(), CarDriver::DS_GOSTRAIGHT);
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { viewer->Render(); });
    int kartPixels = 0;
    for (const qzk_test::Rgba& p : shot)
        if (!(p == qzk_test::kBlack)) ++kartPixels;
    EXPECT_GT(kartPixels, 200) << "the kart is drawn";
    // The next driver comes as well.
    qzk_test::captureStdout([&] { viewer->ChangeToNextKart(); });
    EXPECT_EQ(viewer->GetDriver(), 1);
    EXPECT_NE(viewer->GetCar(), nullptr);
}

TEST_F(KartViewTest, TheStateOpensTheKartViewerWithAKartOutsideAnyRace) {
    ASSERT_EQ(gScene, nullptr);
    KartViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer, state.GetKartViewer());
    EXPECT_EQ(CameraManager::mCameraIndex, CameraType_Free);
    ASSERT_NE(viewer->GetCamera(), nullptr);
    EXPECT_EQ(static_cast<Camera*>(viewer->GetCamera()), CameraManager::mCurrentCamera);
    // The camera stands at (0, 1, 4).
    EXPECT_EQ(viewer->GetCamera()->position.x, 0);
    EXPECT_EQ(viewer->GetCamera()->position.y, 4096);
    EXPECT_EQ(viewer->GetCamera()->position.z, 4 * 4096);
    EXPECT_EQ(viewer->GetDriver(), 0);
    ASSERT_NE(viewer->GetCar(), nullptr);
    EXPECT_EQ(viewer->GetCar()->mCarId, CarDriverInfo::mDriverInfo[0].mCarId);
    ASSERT_NE(viewer->GetCarDriver(), nullptr);
    EXPECT_EQ(viewer->GetCarDriver(), viewer->GetCar()->mDriver);
    // The sample title has the drivers' figures: the banks hold them.
    ASSERT_NE(viewer->GetCarDriver()->getAnimation(), nullptr);
    EXPECT_TRUE(viewer->GetCarDriver()->getAnimation()->isLoaded());
    ASSERT_NE(anim::SkeletonBank::sSkeBankInstance, nullptr);
    EXPECT_EQ(log.find("dynamicRes for drivers does not exist"), std::string::npos);
    EXPECT_EQ(viewer->GetActionIndex(), KA_GO_STRAIGHT);
    EXPECT_FALSE(viewer->IsPlaying());
    EXPECT_FALSE(viewer->IsQuestionShown());
    // Go straight is the figure's state once the first frame applied it.
    EXPECT_EQ(viewer->GetCarDriver()->getCurrentState(), CarDriver::DS_GOSTRAIGHT);
}

TEST_F(KartViewTest, LeftAndRightWrapAndAHeldKeyMovesOneRow) {
    KartViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    press(kLeft);
    EXPECT_EQ(viewer->GetActionIndex(), KA_LOSS);
    EXPECT_STREQ(KartViewScene::ActionName(viewer->GetActionIndex()), "Loss");
    press(kRight);
    EXPECT_EQ(viewer->GetActionIndex(), KA_GO_STRAIGHT);
    // Held over many frames (repeat messages included): one row.
    for (int i = 0; i < 5; ++i) frame(kRight, i == 0 ? IMT_KEY_DOWN : IMT_KEY_HOLD, kRight);
    EXPECT_EQ(viewer->GetActionIndex(), KA_TURN_LEFT);
    frame(0, IMT_KEY_UP, kRight);
    press(kRight);
    EXPECT_EQ(viewer->GetActionIndex(), KA_TURN_RIGHT);
    EXPECT_STREQ(KartViewScene::ActionName(KA_TURN_RIGHT), "Turn Right");
}

TEST_F(KartViewTest, AHeldPlaysTheActionAndItsReleaseLeavesItWhileBOnlyStops) {
    KartViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    for (int i = 0; i < 3; ++i) press(kRight);
    ASSERT_EQ(viewer->GetActionIndex(), KA_BACK_MOVE);
    CarDriver* driver = viewer->GetCarDriver();
    ASSERT_NE(driver, nullptr);

    // A held: the back-move begin state is asked for in each frame.
    frame(kA, IMT_KEY_DOWN, kA);
    EXPECT_TRUE(viewer->IsPlaying());
    update();
    update();
    EXPECT_EQ(driver->getCurrentState(), CarDriver::DS_BACKMOVEBEGIN);
    // B stops it without its leaving state.
    frame(kA | kB, IMT_KEY_DOWN, kB);
    EXPECT_FALSE(viewer->IsPlaying());
    EXPECT_EQ(driver->getCurrentState(), CarDriver::DS_BACKMOVEBEGIN);
    EXPECT_NE(driver->getNextState(), CarDriver::DS_BACKMOVEEND);
    frame(kA, IMT_KEY_UP, kB);

    // Playing again, then releasing A: back-move end at once.
    frame(kA, IMT_KEY_HOLD, kA);
    EXPECT_TRUE(viewer->IsPlaying());
    update();
    EXPECT_EQ(driver->getCurrentState(), CarDriver::DS_BACKMOVEBEGIN);
    frame(0, IMT_KEY_UP, kA);
    EXPECT_FALSE(viewer->IsPlaying());
    EXPECT_EQ(driver->getCurrentState(), CarDriver::DS_BACKMOVEEND);
}

TEST_F(KartViewTest, TheQuestionTogglesOnTheHomeKeysReleaseAndAShowsTheNextDriver) {
    KartViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    // The left shoulder zooms through the arc-ball.
    const Fixed depth = viewer->GetArcBall()->translation[14];
    press(kShoulderL);
    const Fixed zoomed = viewer->GetArcBall()->translation[14];
    EXPECT_NE(zoomed, depth);
    frame(kHome, IMT_KEY_DOWN, kHome);
    EXPECT_FALSE(viewer->IsQuestionShown());
    frame(0, IMT_KEY_UP, kHome);
    ASSERT_TRUE(viewer->IsQuestionShown());
    // While it is shown the action keys and the arc-ball do nothing.
    press(kLeft);
    EXPECT_EQ(viewer->GetActionIndex(), KA_GO_STRAIGHT);
    press(kShoulderL);
    EXPECT_EQ(viewer->GetArcBall()->translation[14], zoomed);
    // B closes it; the driver stays.
    frame(kB, IMT_KEY_DOWN, kB);
    frame(0, IMT_KEY_UP, kB);
    EXPECT_FALSE(viewer->IsQuestionShown());
    EXPECT_EQ(viewer->GetDriver(), 0);
    // A without the question only plays.
    frame(kA, IMT_KEY_DOWN, kA);
    frame(0, IMT_KEY_UP, kA);
    EXPECT_EQ(viewer->GetDriver(), 0);
    // Asked again, A shows the next driver's kart.
    frame(kHome, IMT_KEY_DOWN, kHome);
    frame(0, IMT_KEY_UP, kHome);
    ASSERT_TRUE(viewer->IsQuestionShown());
    frame(kA, IMT_KEY_DOWN, kA);
    EXPECT_EQ(viewer->GetDriver(), 1);
    EXPECT_FALSE(viewer->IsQuestionShown());
    ASSERT_NE(viewer->GetCar(), nullptr);
    EXPECT_EQ(viewer->GetCar()->mCarId, CarDriverInfo::mDriverInfo[1].mCarId);
    EXPECT_EQ(viewer->GetActionIndex(), KA_GO_STRAIGHT);
}

TEST_F(KartViewTest, AfterDriverSixComesDriverZero) {
    KartViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    std::vector<int> drivers;
    log += qzk_test::captureStdout([&] {
        for (int i = 0; i < 7; ++i) {
            viewer->ChangeToNextKart();
            drivers.push_back(viewer->GetDriver());
        }
    });
    EXPECT_EQ(drivers, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    ASSERT_NE(viewer->GetCar(), nullptr);
    EXPECT_EQ(viewer->GetCar()->mCarId, CarDriverInfo::mDriverInfo[0].mCarId);
    EXPECT_NE(viewer->GetCarDriver()->getAnimation(), nullptr);
}

TEST_F(KartViewTest, TheFrameShowsTheKartWithItsSkinnedDriver) {
    KartViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    // The artist has turned the kart a quarter turn about x (as a touch drag
    // does): its driver stands up towards the top of the screen.
    const Fixed half = Fixed::fromRaw(2896), zero = Fixed::fromRaw(0);
    viewer->GetArcBall()->current = Math3D::quat(-half, zero, zero, half);
    const std::vector<qzk_test::Rgba> whole = qzk_test::screenShot([&] { viewer->Render(); });
    // The same frame with the renderer's driver taken away.
    CarRenderer& renderer = dynamic_cast<CarRenderer&>(viewer->GetCar()->getRenderer());
    CarDriver* driver = renderer.mDriver;
    renderer.mDriver = nullptr;
    const std::vector<qzk_test::Rgba> kartOnly = qzk_test::screenShot([&] { viewer->Render(); });
    renderer.mDriver = driver;
    int kartPixels = 0, driverPixels = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (!(kartOnly[i] == qzk_test::kBlack)) ++kartPixels;
        if (!(whole[i] == kartOnly[i])) ++driverPixels;
    }
    EXPECT_GT(kartPixels, 200) << "the kart is drawn";
    EXPECT_GT(driverPixels, 500) << "the driver is drawn";
}

// Each action while it plays asks its row's driver state of the straight-
// driving figure; "Boost" asks none. ("Go Straight" asks the state the
// figure is in, which the driver's table does not take again.)
TEST_F(KartViewTest, EachPlayingActionAsksItsDriverState) {
    KartViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    CarDriver* driver = viewer->GetCarDriver();
    ASSERT_NE(driver, nullptr);
    const struct {
        KartAction action;
        int state;
    } rows[] = {{KA_TURN_LEFT, 2}, {KA_TURN_RIGHT, 3}, {KA_BACK_MOVE, 4},  {KA_JUMP, 8},     {KA_BRAKE, 9},
                {KA_BOOST, 0},     {KA_IN_AIR, 11},    {KA_BE_HITTED, 13}, {KA_VICTORY, 14}, {KA_LOSS, 15}};
    for (const auto& row : rows) {
        driver->resetDriverState();
        driver->update(0);
        ASSERT_EQ(driver->getCurrentState(), CarDriver::DS_GOSTRAIGHT);
        viewer->UpdateAction(row.action, row.action);
        EXPECT_EQ(int(driver->getNextState()), row.state) << KartViewScene::ActionName(row.action);
    }
}
