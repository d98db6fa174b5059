// The main game state plays a race on the sample title's ring (track 0)
// with test karts at set speeds: entering it sets the race up from the menu
// information with the race scene current and the race facts installed;
// the ready flow's fades last 7.0 s before the start line and the quiz, the
// go stage until the player's third lap, the finish stage 5.0 s before the
// result page; leaving the state tears everything down. A track without a
// row in the settings table stops at its assertion. The race
// is drawn under the race camera over a frame that is not cleared. The
// pause key opens the pause menu (the title's page) over the frozen race;
// the menu returns to the race, restarts it in place or shows the controls
// page.
#include <algorithm>

#include "tests/ZogKart/GameProcess/MainGameState/Race/MainGameRaceFixture.h"

namespace {

using qzk_test::Rgba;
using racefix::kFrame;
using racefix::MainGameRaceTest;

int count(const std::vector<int>& v, int x) { return static_cast<int>(std::count(v.begin(), v.end(), x)); }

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
    EXPECT_TRUE(in<ReadyRaceFlow>());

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

// Frames of 68: the ready flow's stages last 1.0, 3.0, 2.0 and 1.0 s, each
// ending on its first frame at or past its length (61, 181, 121 and 61
// frames: 60 * 68 = 4080 < 4096, 180 * 68 = 12240 < 12288, 120 * 68 =
// 8160 < 8192), so the stages change on ready frames 61, 242, 363 and 424
// (the entering frame being the first); it asks for the quiz once the start line has
// been spoken. The quiz's launch starts the racing flow in the next frame.
TEST_F(MainGameRaceTest, TheFlowsRunReadyGoAndFinishThenShowTheResultPage) {
    enter(0);
    ASSERT_NE(gScene, nullptr);
    Race* race = gScene->getRace();
    std::vector<int> stageStarts;
    int frames = 1;
    int stage = ready()->GetStage();
    while (in<ReadyRaceFlow>() && !quizAsked() && frames < 3000) {
        step(), ++frames;
        if (ready()->GetStage() != stage) stageStarts.push_back(frames), stage = ready()->GetStage();
    }
    EXPECT_EQ(stageStarts, (std::vector<int>{61, 242, 363, 424}));
    EXPECT_TRUE(front.scenes.empty());
    EXPECT_EQ(count(state->pushes, EMGS_STAGING_LIGHT), 0);
    step();  // stage 5 with the start line over: the quiz is asked for
    EXPECT_EQ(count(state->pushes, EMGS_STAGING_LIGHT), 1);
    EXPECT_EQ(scene()->mFullScreenFadeOn, 0);
    step();  // the quiz shows over the frozen race
    EXPECT_EQ(stack(), (std::vector<IScene*>{scene(), state->GetStaticScene(EMGS_STAGING_LIGHT)}));
    EXPECT_EQ(state->GetSceneStack().front().action, RA_RENDER);
    EXPECT_TRUE(in<ReadyRaceFlow>());
    // Two right answers and the launch: the quiz leaves, the racing flow
    // begins with the second start boost (34.0); a second A is the race's.
    showQuiz(2);
    key(BUTTON_A);
    step();
    EXPECT_EQ(stack(), std::vector<IScene*>{scene()});
    EXPECT_EQ(race->mPlayerCar->mBehavior.mBoostMaxSpeed, 34 * 4096);
    ASSERT_TRUE(in<InRacingRaceFlow>());
    EXPECT_EQ(count(state->pushes, EMGS_STAGING_LIGHT), 1);
    EXPECT_TRUE(race->mHudActive);
    EXPECT_FALSE(race->isRaceOver());
    for (Car* car : race->mCars) EXPECT_EQ(car->getTrackPosition()->mLane.mLapCount, 0);

    // The go stage until the player's third lap: the step that reports the
    // race over closes it (the racing flow stays current until the next step).
    int racing = 0;
    while (!gScene->mRaceOver && racing < 20000) step(), ++racing;
    ASSERT_TRUE(in<InRacingRaceFlow>());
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
        EXPECT_EQ(car->mLapTime[0], InRacingRaceFlow::UNFINISHEDTIME);
    }
    EXPECT_EQ(unfinished, 5);

    // 5.0 s of finish stage: 4096 * 5 / 68 = 301.2, so the 302nd finish
    // step shows the result page (no level change without a word game);
    // the first is the step that enters the finished flow.
    step();
    ASSERT_TRUE(in<FinishedRaceFlow>());
    int finishing = 1;
    while (count(state->pushes, EMGS_RESULT_AFTER_QUICK_RACE) == 0 && finishing < 1000) step(), ++finishing;
    EXPECT_EQ(finishing, 302);
    for (int f = 0; f < 120; ++f) step();
    EXPECT_EQ(count(state->pushes, EMGS_RESULT_AFTER_QUICK_RACE), 1);
    EXPECT_EQ(count(state->pushes, EMGS_LEVEL_UP), 0);
    EXPECT_TRUE(front.scenes.empty());
}

// Drawing: over a frame that is not cleared, the race under the race
// camera, here 200.0 below the ring's middle looking up at the ring's sky
// box (from 96.0 either side of the middle, up to height 30.0; its faces
// turn inward, so from below only its ceiling shows, through the floor).
// The ceiling shows the kart texture's blue quarter in the middle of the
// picture; the old frame stays around the box.
TEST_F(MainGameRaceTest, TheRaceIsDrawnUnderTheRaceCameraOverTheUnclearedFrame) {
    enter(0);
    for (int f = 0; f < 5; ++f) step();
    scene()->mFullScreenFadeOn = 0;  // the ready flow's fade-in would cover the race
    MtxFx43& view = gScene->GetCurrentCamera().view;
    // World x stays x, y becomes the view's -z, z the view's y; the eye at
    // height -200.0, 230.0 below the ceiling.
    const fx32 rows[4][3] = {{4096, 0, 0}, {0, 0, -4096}, {0, 4096, 0}, {0, 0, -200 * 4096}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) view.m[r][c] = rows[r][c];
    const Rgba background{255, 0, 255, 255};
    const std::vector<Rgba> shot = qzk_test::screenShot([this] { state->Render(); }, background);
    for (auto [x, y] : {std::pair{2, 2}, std::pair{317, 2}, std::pair{2, 237}, std::pair{317, 237}})
        EXPECT_EQ(qzk_test::pixelAt(shot, x, y), background) << x << "," << y;
    // The sky's blue (shaded by the scene's lighting and fog, so by which
    // channel leads) round the middle.
    for (auto [x, y] : {std::pair{160, 120}, std::pair{130, 100}, std::pair{190, 140}}) {
        const Rgba sky = qzk_test::pixelAt(shot, x, y);
        EXPECT_GT(sky.b, sky.r + 30) << x << "," << y << " " << sky;
        EXPECT_GT(sky.b, sky.g + 30) << x << "," << y << " " << sky;
        EXPECT_LT(sky.r + 0, 200) << x << "," << y << " " << sky;  // not the background's magenta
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
    // The start's voice lines (drawn at random) run out first: a line still
    // queued pauses with the race and holds the menu's question behind it.
    for (int i = 0; i < 900 && !AudioDevice::sInstance()->getSequentialCues().empty(); ++i) step();
    ASSERT_TRUE(AudioDevice::sInstance()->getSequentialCues().empty());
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
    EXPECT_TRUE(in<InRacingRaceFlow>());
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
    EXPECT_TRUE(in<ReadyRaceFlow>());
    EXPECT_EQ(gScene->getRace(), race);
    EXPECT_EQ(gScene->mTrack, track);
    EXPECT_LT(race->mRaceTime, kFrame);
    EXPECT_EQ(race->mHudHidden, 0);
    EXPECT_EQ(race->mPlayerCar->getTrackPosition()->mLane.mLapCount, 0);
    // A whole ready flow again: the restart's step was its first, stage 5
    // begins on the 424th, then the quiz.
    int frames = 1;
    while (in<ReadyRaceFlow>() && ready()->GetStage() < 5 && frames < 1000) step(), ++frames;
    EXPECT_EQ(frames, 424);
    answerQuiz(0);
    EXPECT_TRUE(in<InRacingRaceFlow>());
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

// A track beyond the settings table (16 is the tutorial track, 17 beyond
// every table) stops the program at the table's assertion before any row is
// read.
TEST_F(MainGameRaceTest, ATrackBeyondTheSettingsTableStopsAtItsAssertion) {
    for (int track : {16, int(TRACK_NUM), -1})
        EXPECT_DEATH(enter(track), "RaceTrackSettings\\[MyConfigInfo.mTrackId\\].trackId == MyConfigInfo.mTrackId")
            << track;
}

}  // namespace
