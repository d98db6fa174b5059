// The driving-school state on the sample title's tutorial track with a test
// kart that laps by itself: the learning log's records, the end page pushed
// on the finish flow's second update with its closing line, input held
// while the line plays, the end page's focus timing, repeats that load a
// fresh world each time, the way on to a quick race, and the pause menu's
// restart and quit.
#include <algorithm>
#include <string>
#include <vector>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialEndMenu.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialFlows/TutorialFlows.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialPauseMenu.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialScene.h"
#include "ZogKart/Race/QZTutorialScene.h"
#include "ZogKart/Race/TutorialBasicDrivingRace.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/RecordingLogging.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/MainGameRaceFixture.h"

namespace {

using racefix::kFrame;

int gLoadings = 0;
void countLoading(int) { ++gLoadings; }
void noFinish() {}

class TutorialStateTest : public racefix::MainGameRaceTest {
protected:
    void SetUp() override {
        MainGameRaceTest::SetUp();
        // As the game's start-up, the car and track tables are left unbound:
        // the lesson binds them.
        GetGameServices().logging = &log;
        game.emplace();
        slots[0] = &*game;
        slots[1] = &tutorial;
        GameStateSlots::Register(slots, 2, &manager);
        gLoadings = 0;
        LoadingHook::SetLoadingStartFinish(countLoading, noFinish);
    }
    void TearDown() override {
        qzk_test::captureStdout([this] { tutorial.ExitState(); });
        LoadingHook::SetLoadingStartFinish(nullptr, nullptr);
        GameStateSlots::Withdraw(slots);
        game.reset();
        GetGameServices().logging = nullptr;
        MainGameRaceTest::TearDown();
    }

    void enterLesson() {
        tutorial.PlayTutorial(TutorialGameState::kBasicDriving);
        qzk_test::captureStdout([this] {
            tutorial.EnterState();
            tutorial.Update(Fixed::fromRaw(kFrame));
        });
    }
    void frames(int n = 1) {
        qzk_test::captureStdout([this, n] {
            for (int i = 0; i < n; ++i) {
                tutorial.Update(Fixed::fromRaw(kFrame));
                Platform::Clock::advance(qzk_test::fxToMicroseconds(kFrame));
                AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
                Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(kFrame));
            }
        });
    }
    template <class Done>
    bool until(Done done, int limit = 60 * 120) {
        for (int i = 0; i < limit && !done(); ++i) frames();
        return done();
    }
    void press(uint32_t k) {
        qzk_test::captureStdout([&] { tutorial.InputMsgHandler(InputMessage{IMT_KEY_DOWN, k, 0, 0}); });
    }
    IScene* top() const { return tutorial.GetSceneStack().empty() ? nullptr : tutorial.GetSceneStack().back().scene; }
    TutorialScene* scene() const { return tutorial.GetTutorialScene(); }
    TutorialEndMenu* endPage() const {
        return static_cast<TutorialEndMenu*>(tutorial.GetStaticScene(TutorialGameState::TGS_END));
    }
    auto* lesson() const { return static_cast<TutorialBasicDrivingRace*>(scene()->GetCurrentTutorial()); }
    template <class F>
    bool in() const {
        const XState* s = scene()->GetCurrentState();
        return s != nullptr && s->GetTypeInfo() == &F::mTypeInfo;
    }
    std::string focused() const {
        const XGUI::UIControl* c = endPage()->GetDialog()->GetFocusControl();
        return c != nullptr ? c->GetName() : "none";
    }
    bool closingPlays() const { return AudioDevice::sInstance()->IsSoundCuePlaying(TutorialFinishFlow::kClosingVoice); }
    // A on the popup once its question is over; false when it never acted.
    void answerYes(PopupMsg* popup) {
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(until(
            [&] { return !AudioDevice::sInstance()->IsSoundCuePlaying("h_BN_OrNo_4") && starts("h_BN_OrNo_4") > 0; },
            600));
        frames(30);
        press(BUTTON_A);
    }
    // How often the cue's file started since the log was cleared.
    static int starts(const std::string& cue) { return static_cast<int>(qzk_test::startsOfFile(cue).size()); }
    std::vector<std::string> logged(const std::string& prefix, size_t from = 0) const {
        std::vector<std::string> out;
        for (size_t i = from; i < log.calls().size(); ++i)
            if (log.calls()[i].rfind(prefix, 0) == 0) out.push_back(log.calls()[i]);
        return out;
    }
    // Runs the lesson until its end page is up, counting the finish
    // flow's updates before it.
    int runToEndPage() {
        EXPECT_TRUE(until([&] { return in<TutorialFinishFlow>(); }));
        int finishUpdates = 0;
        while (top() != endPage() && finishUpdates < 10) {
            frames();
            ++finishUpdates;
        }
        return finishUpdates;
    }

    RecordingLogging log;
    GameManager manager;
    std::optional<MainGameState> game;
    TutorialGameState tutorial;
    GameState* slots[2] = {};
};

TEST_F(TutorialStateTest, TheLessonRunsToItsEndPageWithTheClosingLineAndTheDrivingSchoolsRecords) {
    enterLesson();
    EXPECT_EQ(logged("GameStart"), std::vector<std::string>{"GameStart id: HTP"});
    EXPECT_EQ(logged("GameAreaStart").size(), 1u);
    EXPECT_EQ(gLoadings, 1);
    EXPECT_EQ(GameLogicData::sm_instance->getRaceSettings().mTrackId, ETRACK_TUTORIAL);
    EXPECT_EQ(lesson()->step(), TutorialBasicDrivingRace::STEP_WELCOME);
    // The test kart laps on its own: the lesson ends, the race is over and
    // the finish flow's second update brings the page.
    const int finishUpdates = runToEndPage();
    EXPECT_EQ(finishUpdates, 2);
    EXPECT_EQ(top(), endPage());
    frames(3);
    EXPECT_TRUE(closingPlays());
    EXPECT_EQ(focused(), TutorialEndMenu::kStartRaceButton);
    // While the closing line plays, A does nothing.
    press(BUTTON_A);
    frames();
    EXPECT_TRUE(front.scenes.empty());
    EXPECT_EQ(top(), endPage());
}

TEST_F(TutorialStateTest, TheEndPagesFocusMovesToRepeatAfterTwoSecondsAndBackAfterFour) {
    enterLesson();
    runToEndPage();
    const fx32 start = endPage()->elapsed();
    ASSERT_TRUE(until([&] { return endPage()->elapsed() - start > 8191; }, 200));
    EXPECT_EQ(focused(), TutorialEndMenu::kRestartButton);
    ASSERT_TRUE(until([&] { return endPage()->elapsed() - start > 16383; }, 200));
    EXPECT_EQ(focused(), TutorialEndMenu::kStartRaceButton);
    frames(300);
    EXPECT_EQ(focused(), TutorialEndMenu::kStartRaceButton);
}

TEST_F(TutorialStateTest, RepeatingLoadsAFreshWorldAndStartsTheLessonOverFiveTimes) {
    enterLesson();
    int worlds = -1;
    for (int repeat = 0; repeat < 5; ++repeat) {
        SCOPED_TRACE(repeat);
        runToEndPage();
        ASSERT_TRUE(until([&] { return !closingPlays(); }, 600));
        // Down to the repeat button, then A.
        press(BUTTON_DOWN);
        press(BUTTON_A);
        frames();
        EXPECT_EQ(top(), scene());
        EXPECT_EQ(gLoadings, repeat + 2);
        EXPECT_EQ(lesson()->step(), TutorialBasicDrivingRace::STEP_WELCOME);
        const int now = Car::mTypeInfo.getLiveCount();
        if (worlds < 0) worlds = now;
        EXPECT_EQ(now, worlds) << "karts of earlier runs freed";
    }
}

TEST_F(TutorialStateTest, StartingARaceOpensTheKartPageInQuickRaceWithoutTheLessonsExitRecords) {
    enterLesson();
    runToEndPage();
    ASSERT_TRUE(until([&] { return !closingPlays(); }, 600));
    const size_t before = log.calls().size();
    press(BUTTON_A);
    press(BUTTON_A);  // a second A in the same frame acts no more
    EXPECT_EQ(front.scenes, std::vector<int32_t>{TutorialEndMenu::kKartPageReturn});
    EXPECT_EQ(game->GetMenuInfo()->mPlayMode, QTR_QUICK_RACE);
    EXPECT_EQ(logged("GameStart", before), std::vector<std::string>{"GameStart id: QP"});
    qzk_test::captureStdout([this] { tutorial.ExitState(); });
    EXPECT_TRUE(logged("GameAreaExit", before).empty());
    EXPECT_TRUE(logged("GameExit", before).empty());
}

TEST_F(TutorialStateTest, PauseRestartPopsTwoScenesAndQuitLeavesWithTheExitRecords) {
    enterLesson();
    frames(30);
    press(BUTTON_PAUSE);
    frames(30);
    ASSERT_EQ(top(), tutorial.GetStaticScene(TutorialGameState::TGS_PAUSE));
    EXPECT_EQ(lesson()->mHudHidden, 1);
    // Restart: down once, A, then Yes on the popup once it has asked.
    Platform::Audio::clearLog();
    press(BUTTON_DOWN);
    press(BUTTON_A);
    ASSERT_TRUE(until([&] { return starts("h_BN_Yes_1") > 0; }, 300));
    EXPECT_EQ(starts(VoiceRestartConfirm), 1);
    auto* popup = dynamic_cast<PopupMsg*>(top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text().rfind("Do you want to restart?", 0), 0u) << popup->text();
    const int loadings = gLoadings;
    answerYes(popup);
    // The popup closes, then the menu and the popup go: two scenes, not a third.
    ASSERT_TRUE(until([&] { return tutorial.GetSceneStack().size() < 3; }, 300));
    frames(2);
    EXPECT_EQ(top(), scene());
    EXPECT_EQ(tutorial.GetSceneStack().size(), 1u);
    EXPECT_EQ(gLoadings, loadings + 1);
    EXPECT_TRUE(logged("ActivityExit").empty());
    // Quit: down three times, A, Yes.
    frames(30);
    press(BUTTON_PAUSE);
    frames(30);
    for (int i = 0; i < 3; ++i) press(BUTTON_DOWN);
    press(BUTTON_A);
    ASSERT_TRUE(until([&] { return starts("h_BN_Yes_1") > 1; }, 300));
    answerYes(dynamic_cast<PopupMsg*>(top()));
    ASSERT_TRUE(until([&] { return !front.scenes.empty(); }, 300));
    EXPECT_EQ(front.scenes, std::vector<int32_t>{0});
    const size_t before = log.calls().size();
    qzk_test::captureStdout([this] { tutorial.ExitState(); });
    EXPECT_EQ(logged("GameAreaExit", before).size(), 1u);
    EXPECT_EQ(logged("GameExit", before).size(), 1u);
    EXPECT_TRUE(logged("ActivityExit").empty());
}

}  // namespace
