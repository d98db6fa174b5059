// The main game state plays a race on the sample title's ring (track 0)
// with test karts at set speeds: entering it sets the race up from the menu
// information with the race scene current and the race facts installed;
// the ready stage lasts 7.0 s, the go stage until the player's third lap,
// the finish stage 5.0 s before one return to the front end's main menu
// page; leaving the state tears everything down. A track without a
// resource sets no race up and returns to the front end at once. The race
// is drawn under the race camera over a frame that is not cleared. The
// pause key opens the pause menu (the title's page) over the frozen race;
// the menu returns to the race, restarts it in place or shows the controls
// page.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/External/waf/wafexp.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Physics/Collision/CollisionProcessor.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameProcess/MainGameState/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceFlows/RaceFlows.h"
#include "ZogKart/Race/QZRace.h"
#include "ZogKart/Race/QZRacingScene.h"
#include "ZogKart/Race/QZTutorialScene.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/RacingEngine/Race/RaceKit.h"

namespace {

using qzk_test::Rgba;

constexpr fx32 kFrame = 4096 / 60;  // 68: the frame step of the 60 Hz clock

class CountingFrontEnd : public IFrontEndReturn {
public:
    bool ReturnToFrontEnd(int32_t scene) override {
        scenes.push_back(scene);
        return true;
    }
    std::vector<int32_t> scenes;
};

class MainGameRaceTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        SampleTitleArchiveTest::SetUp();
        audioCwd = qzk_test::enterAudioTitle(qzk_test::sampleTitleDir());
        qzk_test::captureStdout(
            [] { CasporeAudioDevice::sCreate()->Initialize("Data/Sound/QuorinZogKart.soundproject"); });
        GameLogicData::sCreateInstance();
        FrontEndReturn::Register(&front);
        uiArchive = waf_archive_open("Data/ui.waf", 0);
        ASSERT_NE(uiArchive, nullptr);
        XGUI::SetUIArchive(uiArchive);
    }
    void TearDown() override {
        if (state.has_value()) qzk_test::captureStdout([this] { state->ExitState(); });
        state.reset();
        XGUI::SetUIArchive(nullptr);
        if (uiArchive != nullptr) waf_archive_close(uiArchive);
        CollisionProcessor::sRelease();
        FrontEndReturn::Withdraw(&front);
        GameLogicData::sDestroyInstance();
        qzk_test::leaveAudioTitle(audioCwd);
        SampleTitleArchiveTest::TearDown();
    }
    // Enters a main game state for the track and steps it once (the push
    // of the main game scene and the ready flow's loading).
    void enter(int track) {
        state.emplace();
        state->SetPlayMode(QTR_QUICK_RACE);
        state->SetKart(CarDriverInfo::DriverType(0));
        state->SetTrack(track);
        qzk_test::captureStdout([this] {
            state->EnterState();
            state->Update(Fixed::fromRaw(kFrame));
        });
    }
    void step(int n = 1) {
        qzk_test::captureStdout([this, n] {
            for (int i = 0; i < n; ++i) state->Update(Fixed::fromRaw(kFrame));
        });
    }
    void key(uint32_t k, EInputMessageType type = IMT_KEY_DOWN) {
        qzk_test::captureStdout([&] { state->InputMsgHandler(InputMessage{type, k, 0, 0}); });
    }
    // Enters the race on the ring and runs it 60 frames into the go stage,
    // with the title's looping ambience playing.
    void raceIntoTheGoStage() {
        enter(0);
        while (in<MainGame::ReadyRaceFlow>()) step();
        step(60);
        AudioDevice::sInstance()->PlaySoundCue("amb_underwater_01");
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            if (e.path.find("amb_underwater_01") != std::string::npos) ambience = e.result;
        ASSERT_NE(ambience, 0u);
    }
    // The pause key pressed and the menu's opening animation run.
    void pause() {
        key(BUTTON_PAUSE);
        step(30);
    }
    std::vector<IScene*> stack() const {
        std::vector<IScene*> out;
        for (const SceneCue& cue : state->GetSceneStack()) out.push_back(cue.scene);
        return out;
    }
    InGamePauseMenu* menu() const { return static_cast<InGamePauseMenu*>(state->GetStaticScene(EMGS_PAUSE)); }
    IScene* controls() const { return state->GetStaticScene(EMGS_CONTROLS); }
    MainGame::MainGameScene* scene() const {
        return static_cast<MainGame::MainGameScene*>(state->GetStaticScene(EMGS_MAIN_GAME));
    }
    XState* flow() const { return scene()->GetCurrentState(); }
    template <class F>
    bool in() const {
        return flow() != nullptr && flow()->GetTypeInfo() == &F::mTypeInfo;
    }

    std::filesystem::path audioCwd;
    waf_archive* uiArchive = nullptr;
    uint32_t ambience = 0;
    CountingFrontEnd front;
    // The player at 240.0 a second, the others slower.
    racekit::TestKartFactory factory{{240, 120, 110, 100, 90, 80}};
    std::optional<MainGameState> state;
};

TEST_F(MainGameRaceTest, EnteringSetsTheRaceUpFromTheMenuInformation) {
    enter(0);
    ASSERT_NE(scene(), nullptr);
    ASSERT_NE(gScene, nullptr);
    EXPECT_EQ(gScene, static_cast<Scene*>(scene()->GetWorldScene()));
    const QZRace* race = scene()->GetCurrentRace();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(gScene->getRace(), race);
    EXPECT_EQ(race->mTrackId, 0);
    EXPECT_EQ(race->getCarNum(), 6);
    ASSERT_NE(race->mPlayerCar, nullptr);
    EXPECT_EQ(race->mPlayerCar->getDriverType(), CarDriverInfo::DriverType(0));
    ASSERT_NE(gScene->mTrack, nullptr);

    const RaceSettings& s = GameLogicData::sm_instance->getRaceSettings();
    EXPECT_EQ(s.mTrackId, 0);
    EXPECT_EQ(s.mLapNum, 3);
    EXPECT_EQ(s.mCpuCarNum, 5);

    RaceFacts* facts = GetRaceFacts();
    ASSERT_NE(facts, nullptr);
    EXPECT_TRUE(facts->hasRace());
    EXPECT_FALSE(facts->isRaceOver());
    EXPECT_EQ(facts->trackId(), 0);
    EXPECT_EQ(facts->playerDriverType(), 0);
    EXPECT_FALSE(facts->playerHoldsPowerUp());
    race->mPlayerCar->setWeapon(EWeaponType(0));
    EXPECT_TRUE(facts->playerHoldsPowerUp());
    race->mPlayerCar->setWeapon(WEAPON_NONE);
    EXPECT_FALSE(facts->playerHoldsPowerUp());
    EXPECT_TRUE(in<MainGame::ReadyRaceFlow>());

    // The race reads the state's menu information and tournament index.
    ASSERT_NE(Race::sMenuInfoQuery, nullptr);
    int index = -1;
    EXPECT_EQ(Race::sMenuInfoQuery(index), state->GetMenuInfo());
    EXPECT_EQ(index, 0);
    EXPECT_EQ(state->GetMenuInfo()->mPlayMode, QTR_QUICK_RACE);
}

// The driving school's race scene loads and tears down a race as the
// racing engine's scene does.
TEST_F(MainGameRaceTest, TheTutorialSceneLoadsAndTearsDownARace) {
    MenuInfo info;
    GameLogicData::sm_instance->init();
    GameLogicData::sm_instance->getRaceSettings().init(info);
    QZRace race(RT_TUTORIAL);
    EXPECT_EQ(race.getRaceType(), RT_TUTORIAL);
    QZTutorialScene tutorial;
    tutorial.mRace = &race;
    qzk_test::captureStdout([&] { tutorial.Initialize(); });
    EXPECT_NE(tutorial.mTextureManager, nullptr);
    EXPECT_NE(tutorial.mBillboardService, nullptr);
    gScene = &tutorial;
    qzk_test::captureStdout([&] { tutorial.load(); });
    EXPECT_NE(tutorial.mTrack, nullptr);
    EXPECT_EQ(race.getCarNum(), 6);
    qzk_test::captureStdout([&] { tutorial.Destroy(); });
    gScene = nullptr;
    EXPECT_EQ(tutorial.mTrack, nullptr);
    EXPECT_EQ(tutorial.mTextureManager, nullptr);
    EXPECT_EQ(race.getCarNum(), 0);
}

TEST_F(MainGameRaceTest, TheFlowsRunReadyGoAndFinishThenReturnToTheMainMenuOnce) {
    enter(0);
    ASSERT_NE(gScene, nullptr);
    Race* race = gScene->getRace();
    // 7.0 s of ready stage: 4096 * 7 / 68 = 421.6, so the 422nd step of the
    // ready flow (the entering step was the first) asks for the racing flow,
    // which the next step enters.
    int frames = 1;
    while (in<MainGame::ReadyRaceFlow>() && frames < 1000) step(), ++frames;
    EXPECT_EQ(frames, 423);
    ASSERT_TRUE(in<MainGame::InRacingRaceFlow>());
    EXPECT_FALSE(race->isRaceOver());
    for (Car* car : race->mCars) EXPECT_EQ(car->getTrackPosition()->mLane.mLapCount, 0);

    // The go stage until the player's third lap: the step that reports the
    // race over closes it (the racing flow stays current until the next step).
    int racing = 0;
    while (!gScene->mRaceOver && racing < 20000) step(), ++racing;
    ASSERT_TRUE(in<MainGame::InRacingRaceFlow>());
    EXPECT_TRUE(gScene->mFinishCamera);
    EXPECT_TRUE(GetRaceFacts()->isRaceOver());
    EXPECT_EQ(race->mPlayerCar->getTrackPosition()->mLane.mLapCount, 3);
    EXPECT_EQ(race->mPlayerCar->mLapTime[0], race->mLastRaceTime);  // its own time, kept
    // The slower karts had not completed three laps: the largest time and
    // the race ended for them.
    int unfinished = 0;
    for (Car* car : race->mCars) {
        const LaneOnTrack& lane = car->getTrackPosition()->mLane;
        EXPECT_TRUE(lane.mRaceEnded);
        if (car == race->mPlayerCar) continue;
        EXPECT_LT(lane.mLapCount, 3);
        ++unfinished;
        EXPECT_EQ(car->mLapTime[0], MainGame::InRacingRaceFlow::UNFINISHEDTIME);
    }
    EXPECT_EQ(unfinished, 5);
    EXPECT_TRUE(front.scenes.empty());

    // 5.0 s of finish stage: 4096 * 5 / 68 = 301.2, so the 302nd finish
    // step returns; the first is the step that enters the finished flow.
    step();
    ASSERT_TRUE(in<MainGame::FinishedRaceFlow>());
    int finishing = 1;
    while (front.scenes.empty() && finishing < 1000) step(), ++finishing;
    EXPECT_EQ(finishing, 302);
    for (int f = 0; f < 120; ++f) step();
    EXPECT_EQ(front.scenes, std::vector<int32_t>{0});
}

// Drawing: over a frame that is not cleared, the race under the race
// camera, here 60.0 below the ring's middle looking up at the ring's sky
// (a square at height 30.0, twice the ring's radius each way, facing down
// to the karts; the road above faces up, so it is not seen from below). The
// sky shows the title's "ring_road", the popup's 2 x 2 button picture
// (greens on the left, reds on the right), inside; the old frame is around it.
TEST_F(MainGameRaceTest, TheRaceIsDrawnUnderTheRaceCameraOverTheUnclearedFrame) {
    enter(0);
    for (int f = 0; f < 5; ++f) step();
    MtxFx43& view = gScene->GetCurrentCamera().view;
    // World x stays x, y becomes the view's -z, z the view's y; the eye at
    // height -60.0, 90.0 below the sky.
    const fx32 rows[4][3] = {{4096, 0, 0}, {0, 0, -4096}, {0, 4096, 0}, {0, 0, -60 * 4096}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) view.m[r][c] = rows[r][c];
    const Rgba background{0, 0, 255, 255};
    const std::vector<Rgba> shot = qzk_test::screenShot([this] { state->Render(); }, background);
    for (auto [x, y] : {std::pair{2, 2}, std::pair{317, 2}, std::pair{2, 237}, std::pair{317, 237}})
        EXPECT_EQ(qzk_test::pixelAt(shot, x, y), background) << x << "," << y;
    // The greens on the left, the reds on the right (shaded by the scene's
    // lighting and fog, so by which channel leads).
    for (auto [x, y] : {std::pair{70, 30}, std::pair{70, 200}}) {
        const Rgba green = qzk_test::pixelAt(shot, x, y);
        EXPECT_GT(green.g, green.r + 15) << x << "," << y << " " << green;
        EXPECT_GT(green.g, green.b + 15) << x << "," << y << " " << green;
    }
    for (auto [x, y] : {std::pair{240, 30}, std::pair{240, 200}}) {
        const Rgba red = qzk_test::pixelAt(shot, x, y);
        EXPECT_GT(red.r, red.g + 30) << x << "," << y << " " << red;
        EXPECT_GT(red.r, red.b + 30) << x << "," << y << " " << red;
    }
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(MainGameRaceTest, LeavingTheStateTearsTheRaceDown) {
    enter(0);
    ASSERT_NE(gScene, nullptr);
    qzk_test::captureStdout([this] { state->ExitState(); });
    EXPECT_EQ(gScene, nullptr);
    EXPECT_EQ(GetRaceFacts(), nullptr);
    EXPECT_EQ(state->GetStaticScene(EMGS_MAIN_GAME), nullptr);
    EXPECT_EQ(Race::sMenuInfoQuery, nullptr);
    EXPECT_TRUE(front.scenes.empty());
    state.reset();
}

// A press of the pause key (not its release nor holding it) pushes the pause
// menu over the race, once for two presses in one frame: every sound pauses,
// the heads-up display hides and the race stands still under the menu.
// "Return to game" pops the menu, resumes the sounds, shows the display and
// runs the race on.
TEST_F(MainGameRaceTest, PauseFreezesTheRaceUnderTheMenuAndReturnResumesIt) {
    raceIntoTheGoStage();
    Race* race = gScene->getRace();
    key(BUTTON_PAUSE, IMT_KEY_UP);
    key(BUTTON_PAUSE, IMT_KEY_HOLD);
    key(BUTTON_HINT);
    step();
    ASSERT_EQ(stack(), std::vector<IScene*>{scene()});
    key(BUTTON_PAUSE);
    key(BUTTON_PAUSE);
    step();
    ASSERT_EQ(stack(), (std::vector<IScene*>{scene(), menu()}));
    // The race drawn and frozen under the menu.
    EXPECT_EQ(state->GetSceneStack().front().action, RA_RENDER);
    EXPECT_EQ(menu()->mOpenedFrom, InGamePauseMenu::kOverRace);
    EXPECT_EQ(race->mHudHidden, 1);
    EXPECT_TRUE(Platform::Audio::isPaused(ambience));
    const fx32 frozen = race->mRaceTime;
    EXPECT_GT(frozen, 0);
    step(60);
    EXPECT_EQ(race->mRaceTime, frozen);
    EXPECT_TRUE(in<MainGame::InRacingRaceFlow>());
    // The menu's question is spoken from the title's own sound file (the
    // game's frame advances the device's sequences after the state's update).
    qzk_test::captureStdout([] { AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame)); });
    bool asked = false;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        asked = asked || e.path == "Data/Sound/h_BN_WhatWouldYouLikeToDo_4.ogg";
    EXPECT_TRUE(asked);

    key(BUTTON_A);  // the first focus: "Pause_returntogame"
    step();
    EXPECT_EQ(stack(), std::vector<IScene*>{scene()});
    EXPECT_EQ(race->mHudHidden, 0);
    EXPECT_FALSE(Platform::Audio::isPaused(ambience));
    bool resumed = false;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Resume))
        resumed = resumed || e.id == ambience;
    EXPECT_TRUE(resumed);
    step(10);
    EXPECT_GT(race->mRaceTime, frozen);
}

// "Restart race" answered Yes: the menu goes and the same race (its track
// not loaded again) is back at its ready stage with the time at 0, the
// display shown, and runs on into a new go stage.
TEST_F(MainGameRaceTest, RestartConfirmedRunsTheRaceAgainFromTheReadyStage) {
    raceIntoTheGoStage();
    Race* race = gScene->getRace();
    const Track* track = gScene->mTrack;
    pause();
    key(BUTTON_DOWN);
    key(BUTTON_A);
    step(60);  // the question's popup opens over the menu
    ASSERT_EQ(stack().size(), 3u);
    key(BUTTON_A);  // Yes
    // The popup closes, then the menu goes and the race restarts.
    int closing = 0;
    while (stack().size() > 1 && closing < 120) step(), ++closing;
    EXPECT_EQ(stack(), std::vector<IScene*>{scene()});
    EXPECT_TRUE(in<MainGame::ReadyRaceFlow>());
    EXPECT_EQ(gScene->getRace(), race);
    EXPECT_EQ(gScene->mTrack, track);
    EXPECT_LT(race->mRaceTime, kFrame);
    EXPECT_EQ(race->mHudHidden, 0);
    EXPECT_EQ(race->mPlayerCar->getTrackPosition()->mLane.mLapCount, 0);
    // A whole ready stage again: the restart's step was its first.
    int frames = 1;
    while (in<MainGame::ReadyRaceFlow>() && frames < 1000) step(), ++frames;
    EXPECT_EQ(frames, 423);
    EXPECT_TRUE(in<MainGame::InRacingRaceFlow>());
}

// "Controls" shows the controls page over the menu; its B returns to the menu.
TEST_F(MainGameRaceTest, TheControlsPageOpensFromThePauseMenu) {
    raceIntoTheGoStage();
    pause();
    key(BUTTON_UP);
    key(BUTTON_UP);
    key(BUTTON_A);
    step();
    ASSERT_EQ(stack(), (std::vector<IScene*>{scene(), menu(), controls()}));
    // The menu neither drawn nor updated under the page.
    EXPECT_EQ((++state->GetSceneStack().begin())->action, RA_NONE);
    key(BUTTON_B);
    step();
    EXPECT_EQ(stack(), (std::vector<IScene*>{scene(), menu()}));
}

TEST_F(MainGameRaceTest, ATrackWithoutResourceSetsNoRaceUpAndReturnsToTheFrontEnd) {
    enter(TRACK_NUM);  // beyond the track table
    EXPECT_EQ(gScene, nullptr);
    EXPECT_EQ(GetRaceFacts(), nullptr);
    EXPECT_EQ(scene()->GetWorldScene(), nullptr);
    EXPECT_EQ(scene()->GetCurrentRace(), nullptr);
    EXPECT_EQ(front.scenes, std::vector<int32_t>{0});
    for (int f = 0; f < 10; ++f) step();
    EXPECT_EQ(front.scenes.size(), 1u);
}

}  // namespace
