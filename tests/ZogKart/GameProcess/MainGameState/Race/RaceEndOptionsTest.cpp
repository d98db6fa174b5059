// The quick race's end options over the result page and table of a race on
// the sample title's ring: the spoken question that swallows input, the
// voiced ring of buttons, and the three choices (new track, race again,
// quit), each acting once per visit with "ui_select" and 200 ms held, which
// an OK on any other control also gets without using up the visit's choice.
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/XGUI/UIButton.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QPRaceEndOption.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QuickRaceResultScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceFlows/RaceFlows.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TMRaceEndOption.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceEndPageKit.h"

namespace {

using racefix::kFrame;
using Options = XGUI::QPRaceEndOption;

class ExitRecorder : public IFrontEndReturn {
public:
    bool ReturnToFrontEnd(int32_t scene) override {
        returns.push_back(scene);
        return true;
    }
    bool GoNextTrack() override {
        ++nextTracks;
        return true;
    }
    std::vector<int32_t> returns;
    int nextTracks = 0;
};

class RaceEndOptionsTest : public racefix::RaceEndPageTest {
protected:
    void SetUp() override {
        RaceEndPageTest::SetUp();
        FrontEndReturn::Register(&exits);
    }
    void TearDown() override {
        FrontEndReturn::Withdraw(&exits);
        RaceEndPageTest::TearDown();
    }
    Options& options() const { return *static_cast<Options*>(state->GetStaticScene(EMGS_QP_RACE_END_OPTION)); }
    // The result page (3rd place), the table and the options pushed in turn
    // over the race as the game does it, each page's OK taken at once.
    void openOptions() {
        const fx32 laps[3] = {seconds(40.0), seconds(38.5), seconds(38.5)};
        placeKarts(3, laps);
        state->SetPlayMode(QTR_QUICK_RACE);
        qzk_test::captureStdout([&] {
            state->PushScene(EMGS_RESULT_AFTER_QUICK_RACE, RA_UPDATE_RENDER, nullptr, nullptr);
            state->Update(Fixed::fromRaw(kFrame));
            static_cast<XGUI::ResultScreenAfterQuickRace*>(state->GetStaticScene(EMGS_RESULT_AFTER_QUICK_RACE))->OnOK();
            state->Update(Fixed::fromRaw(kFrame));
            static_cast<XGUI::QuickRaceResultScreen*>(state->GetStaticScene(EMGS_QUICK_RACE_RESULT))->OnOK();
            state->Update(Fixed::fromRaw(kFrame));
        });
        ASSERT_EQ(stack().size(), 4u);
        ASSERT_EQ(stack().back(), &options());
        // Below the options only the table is drawn; the result page and the
        // race are neither drawn nor updated.
        const std::vector<ReservedAction> actions = {RA_NONE, RA_NONE, RA_RENDER, RA_UPDATE_RENDER};
        int i = 0;
        for (const SceneCue& cue : state->GetSceneStack()) EXPECT_EQ(cue.action, actions[i++]) << i;
    }
    // Frames of the whole state until the question is over.
    void waitForTheQuestion() {
        int frames = 0;
        while (AudioDevice::sInstance()->isSequencePlaying(options().GetIntroSequence()) && frames < 2000)
            step(), ++frames;
        ASSERT_LT(frames, 2000);
        step(30);  // the buttons' "in" animation
    }
    void key(uint32_t k) {
        qzk_test::captureStdout([&] { options().InputMsgHandler(InputMessage{IMT_KEY_DOWN, k, 0, 0}); });
    }
    void click(const char* name) {
        qzk_test::captureStdout(
            [&] { options().EventHandler(XGUI::kUIEventClicked, options().GetDialog()->GetControl(name), nullptr); });
    }
    std::string focused() const {
        XGUI::UIControl* f = options().GetDialog()->GetFocusControl();
        return f != nullptr ? f->GetName() : "<none>";
    }

    ExitRecorder exits;
};

// While "What would you like to do next?" and the first option's name play,
// keys and touches do nothing: no voice, no choice, no focus move.
TEST_F(RaceEndOptionsTest, TheQuestionSwallowsKeysAndTouches) {
    openOptions();
    Platform::Audio::clearLog();
    ASSERT_TRUE(AudioDevice::sInstance()->isSequencePlaying(options().GetIntroSequence()));
    EXPECT_EQ(focused(), "Race_End_Options_QP_01");
    key(BUTTON_DOWN);
    key(BUTTON_A);
    click("Race_End_Options_QP_03");
    EXPECT_EQ(focused(), "Race_End_Options_QP_01");
    EXPECT_EQ(options().GetFocusedOption(), 0);
    EXPECT_TRUE(started().empty());
    EXPECT_TRUE(exits.returns.empty());
    EXPECT_EQ(stack().size(), 4u);
}

// The ring wraps: up on the new-track button voices "L_LROM_Quit_3" and
// focuses quit; down on quit voices "h_BN_PickNewTrack_3"; each with
// "ui_move_1".
TEST_F(RaceEndOptionsTest, TheButtonsAreVoicedAroundTheRing) {
    openOptions();
    waitForTheQuestion();
    Platform::Audio::clearLog();
    key(BUTTON_UP);
    EXPECT_EQ(started(), (std::vector<std::string>{"L_LROM_Quit_3", "ui_move_1"}));
    EXPECT_EQ(focused(), "Race_End_Options_QP_03");
    EXPECT_EQ(options().GetFocusedOption(), 2);
    Platform::Audio::clearLog();
    key(BUTTON_DOWN);
    EXPECT_EQ(started(), (std::vector<std::string>{"h_BN_PickNewTrack_3", "ui_move_1"}));
    EXPECT_EQ(focused(), "Race_End_Options_QP_01");
    EXPECT_FALSE(AudioDevice::sInstance()->IsSoundCuePlaying("L_LROM_Quit_3"));
}

// Race again, by A and a click in the same frame: the options, the table and
// the result page go (three scenes, once), the result page pays the race's
// 20 coins once, and the race under them restarts and runs again.
TEST_F(RaceEndOptionsTest, RaceAgainPopsThreeScenesRestartsOnceAndBanksTheReward) {
    const int bank = coins().current(false);
    openOptions();
    waitForTheQuestion();
    key(BUTTON_DOWN);
    ASSERT_EQ(focused(), "Race_End_Options_QP_02");
    Platform::Audio::clearLog();
    const uint64_t before = Platform::Clock::nowMicroseconds();
    key(BUTTON_A);
    click("Race_End_Options_QP_02");
    EXPECT_EQ(Platform::Clock::nowMicroseconds() - before, 200000u);
    EXPECT_EQ(count(started(), "ui_select"), 1);
    step();
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_EQ(stack().front(), scene());
    EXPECT_EQ(state->GetSceneStack().front().action, RA_UPDATE_RENDER);
    EXPECT_TRUE(in<ReadyRaceFlow>());
    EXPECT_EQ(coins().current(false), bank + 20);
    EXPECT_TRUE(exits.returns.empty());
    EXPECT_EQ(exits.nextTracks, 0);
}

// An OK on a control that is none of the options (the page's "panel") plays
// "ui_select" and holds 200 ms but chooses nothing and leaves the visit's
// choice open: race again, taken next by A, restarts the race once.
TEST_F(RaceEndOptionsTest, AnOkOnAnotherControlLeavesTheChoiceToTheNextOk) {
    const int bank = coins().current(false);
    openOptions();
    waitForTheQuestion();
    Platform::Audio::clearLog();
    uint64_t before = Platform::Clock::nowMicroseconds();
    click("panel");
    EXPECT_EQ(Platform::Clock::nowMicroseconds() - before, 200000u);
    EXPECT_EQ(count(started(), "ui_select"), 1);
    step();
    ASSERT_EQ(stack().size(), 4u);
    EXPECT_TRUE(exits.returns.empty());
    EXPECT_EQ(exits.nextTracks, 0);
    key(BUTTON_DOWN);
    ASSERT_EQ(focused(), "Race_End_Options_QP_02");
    Platform::Audio::clearLog();
    before = Platform::Clock::nowMicroseconds();
    key(BUTTON_A);
    click("Race_End_Options_QP_02");
    click("panel");
    EXPECT_EQ(Platform::Clock::nowMicroseconds() - before, 200000u);
    EXPECT_EQ(count(started(), "ui_select"), 1);
    step();
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_EQ(stack().front(), scene());
    EXPECT_TRUE(in<ReadyRaceFlow>());
    EXPECT_EQ(coins().current(false), bank + 20);
    EXPECT_TRUE(exits.returns.empty());
}

// New track asks the front end for the kart and track pages; quit for the
// main menu page; each once, with "ui_select" and 200 ms of virtual time.
TEST_F(RaceEndOptionsTest, NewTrackAndQuitLeaveForTheFrontEndOnce) {
    for (int option : {0, 2}) {
        SCOPED_TRACE(option);
        exits = ExitRecorder();
        openOptions();
        waitForTheQuestion();
        if (option == 2) key(BUTTON_UP);
        Platform::Audio::clearLog();
        const uint64_t before = Platform::Clock::nowMicroseconds();
        key(BUTTON_A);
        key(BUTTON_A);
        click(Options::CONTROL_NAME[option]);
        EXPECT_EQ(Platform::Clock::nowMicroseconds() - before, 200000u);
        EXPECT_EQ(count(started(), "ui_select"), 1);
        EXPECT_EQ(exits.nextTracks, option == 0 ? 1 : 0);
        EXPECT_EQ(exits.returns, option == 2 ? std::vector<int32_t>{0} : std::vector<int32_t>{});
        // Back to the race for the next round: the three pages off the stack.
        qzk_test::captureStdout([&] {
            for (int i = 0; i < 3; ++i) state->PopScene(nullptr);
        });
        step();
    }
}

// The two-option page: down or up always voices the other button (the
// first has no voice of its own), A on quit asks for the main menu once
// and plays the choice sound, also after an OK on the panel; touches choose
// nothing.
TEST_F(RaceEndOptionsTest, TheTwoOptionPageVoicesTheOtherButtonAndQuitsOnA) {
    auto& page = *static_cast<XGUI::TMRaceEndOption*>(state->GetStaticScene(EMGS_TM_RACE_END_OPTION));
    enterPage(page);
    pageSteps(page, 300);
    Platform::Audio::clearLog();
    auto press = [&](uint32_t k) {
        qzk_test::captureStdout([&] { page.InputMsgHandler(InputMessage{IMT_KEY_DOWN, k, 0, 0}); });
    };
    ASSERT_EQ(page.GetDialog()->GetFocusControl()->GetName(), "Race_End_Options_TM01");
    qzk_test::captureStdout([&] {
        page.EventHandler(XGUI::kUIEventClicked, page.GetDialog()->GetControl("Race_End_Options_TM02"), nullptr);
    });
    EXPECT_TRUE(exits.returns.empty());
    press(BUTTON_DOWN);
    EXPECT_EQ(started(), std::vector<std::string>{"L_LROM_Quit_3"});
    EXPECT_EQ(page.GetFocusedOption(), 1);
    // An OK on the panel only sounds; the choice that follows still acts, once.
    Platform::Audio::clearLog();
    qzk_test::captureStdout([&] { page.OnOK(page.GetDialog()->GetControl("panel")); });
    EXPECT_TRUE(exits.returns.empty());
    EXPECT_EQ(started(), std::vector<std::string>{"h_SX_ItemSelectedSfx_6"});
    Platform::Audio::clearLog();
    press(BUTTON_A);
    press(BUTTON_A);
    EXPECT_EQ(exits.returns, std::vector<int32_t>{0});
    EXPECT_EQ(started(), std::vector<std::string>{"h_SX_ItemSelectedSfx_6"});
    qzk_test::captureStdout([&] { page.ExitScene(); });
}

}  // namespace
