// The bonus round page, its counted result and the garage pause page: the
// start notice and the host's opening lines, the clock to time up, the
// count, the way out by entry with its records, pausing and resuming all
// sound, restarting either round and quitting.
#include "General/Audio/AudioDevice.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/AudioMPI.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararAllTightenedMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusTireRim.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararPauseMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

namespace round_test {
namespace {

using Names = std::vector<std::string>;

class BonusPageTest : public RoundBench {
protected:
    RovadararBonusScene* bonus() const { return static_cast<RovadararBonusScene*>(garage.GetScene(ERS_BONUS_ROUND)); }
    XGUI::RovaDararPauseMenu* pause() const {
        return static_cast<XGUI::RovaDararPauseMenu*>(garage.GetScene(ERS_PAUSE));
    }
    // From the garage round into the bonus round with 4 coins, with the
    // garage's hand-over (10 s more: the round is at its start) or without
    // any extra time; the bonus page's first update runs in the same frame.
    void toBonus(EEnterRovaDararFrom from = ERDF_MAIN_MENU, bool handOver = false) {
        build();
        enter(from);
        qzk_test::captureStdout([&] { page()->GetRovaDararObjects()->AddCoin(4); });
        if (handOver) {
            page()->EnterBonusInfo();
        } else {
            bonus()->SetOriginalCoinNum(4);
            garage.PopScene(nullptr);
            garage.PushScene(ERS_BONUS_ROUND, RA_NONE, nullptr, nullptr);
        }
        Platform::Audio::clearLog();
        frame();
        ASSERT_TRUE(inBonus());
    }
    // Until the start notice has gone and the host's opening lines began.
    bool untilPlaying() {
        return runUntil([&] { return bonus()->GetStartVoiceSequence() >= 0 && stack().size() == 1; }, 800);
    }
    PopupMsg* topPopup() const { return dynamic_cast<PopupMsg*>(garage.GetSceneStack().back().scene); }
    std::vector<std::string> records() const {
        std::vector<std::string> out;
        for (const std::string& c : log.calls())
            if (c.rfind("Game", 0) == 0) out.push_back(c);
        return out;
    }
};

// "Bonus Round!" covers the page for 7.0 s; once it has opened (about 0.3 s
// in, still showing) the music and the six opening lines begin in order;
// the page reads 0:20 in its first frame, counts only its own updates and
// reaches time up in update 1205.
TEST_F(BonusPageTest, TheStartNoticeOpensTheRoundAndTimeRunsOutInUpdate1205) {
    toBonus();
    EXPECT_EQ(bonus()->GetTimeLabel()->GetText(), "0:20");
    EXPECT_EQ(bonus()->GetShownCoins(), 4) << "the garage coins";
    frame();
    ASSERT_EQ(stack(), (Names{"RovadararBonusScene", "PopupMsg"}));
    EXPECT_EQ(topPopup()->text(), "Bonus Round!\n");
    EXPECT_EQ(cueCount("QLM_Gadget_bonus"), 0);
    ASSERT_TRUE(runUntil([&] { return cueCount("QLM_Gadget_bonus") == 1; }, 40));
    EXPECT_EQ(stack(), (Names{"RovadararBonusScene", "PopupMsg"})) << "the notice still shows";
    // The page ignores the pause key while the host speaks.
    bonus()->InputMsgHandler(InputMessage{IMT_KEY_DOWN, 256, 0, 0});
    ASSERT_TRUE(
        runUntil([&] { return !AudioDevice::sInstance()->isSequencePlaying(bonus()->GetStartVoiceSequence()); }, 200));
    const Names opening(RovadararBonusScene::PREGAMEVOICE, RovadararBonusScene::PREGAMEVOICE + 6);
    Names heard;
    for (const std::string& c : cuesStarted())
        if (std::find(opening.begin(), opening.end(), c) != opening.end()) heard.push_back(c);
    EXPECT_EQ(heard, opening);
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(bonus()->GetStartVoiceSequence()));
    EXPECT_EQ(stack(), (Names{"RovadararBonusScene", "PopupMsg"})) << "no pause page";
    const Fixed frozen = bonus()->GetElapsed();
    EXPECT_EQ(frozen.raw(), kFrame) << "the covered page is not updated";
    ASSERT_TRUE(untilPlaying());
    // 68 raw per update: 1204 updates are 81872, under 20.0 s.
    ASSERT_TRUE(runUntil([&] { return bonus()->GetElapsed().raw() == 1204 * kFrame; }, 1300));
    EXPECT_FALSE(bonus()->IsEnded());
    EXPECT_EQ(bonus()->GetTimeLabel()->GetText(), "0:00");
    frame();
    EXPECT_TRUE(bonus()->IsEnded());
    frames(3);
    ASSERT_EQ(stack(), (Names{"RovadararBonusScene", "RovaDararAllTightenedMenu"}));
    frames(5);
    EXPECT_EQ(bonus()->GetElapsed().raw(), 1205 * kFrame) << "frozen under the result";
}

// The count: one nut every 7th update of 68 raw (0.1 s gathered), two in
// a frame of 1000 raw, never past the total; then the number is said, and
// only then does the A key close the popup.
TEST_F(BonusPageTest, TheResultCountsNutByNutThenSaysTheNumber) {
    build();
    enter();
    auto* result = new RovaDararAllTightenedMenu(&garage);
    result->setTotalLugnutNum(3);
    result->ShowInfo("Time's up!\nLugnuts tightened: 0", 100 * kSecond, RA_RENDER, PopupMsg::MHA_CENTER);
    Platform::Audio::clearLog();
    ASSERT_TRUE(runUntil([&] { return result->GetCountState() == RovaDararAllTightenedMenu::COUNT_COUNTING; }, 60));
    press(16);
    EXPECT_EQ(result->GetCountState(), RovaDararAllTightenedMenu::COUNT_COUNTING) << "A is ignored while counting";
    frames(6);
    EXPECT_EQ(result->GetCounted(), 0) << "6 updates: 408 raw";
    frame();
    EXPECT_EQ(result->GetCounted(), 1);
    EXPECT_EQ(result->text(), "Time's up!\nLugnuts tightened: 1\n");
    EXPECT_GE(cueCount("ui_count_02"), 1);
    frame(1000);
    EXPECT_EQ(result->GetCounted(), 3) << "two at once";
    frame(1000);
    EXPECT_EQ(result->GetCounted(), 3) << "never past the total";
    ASSERT_TRUE(runUntil([&] { return result->GetCountState() == RovaDararAllTightenedMenu::COUNT_WAITING; }, 60));
    EXPECT_EQ(cueCount("h_BN_3_3"), 1);
    EXPECT_EQ(cueCount("toNextRace"), 0) << "entered from the main menu";
    press(16);
    frames(40);
    EXPECT_EQ(stack(), Names{"RovadararGadget"}) << "closed";
}

struct BonusEndCase {
    EEnterRovaDararFrom from;
    std::vector<int32_t> returns;
    int developer;
    bool records;   // the area and game exit records
    bool nextRace;  // "toNextRace" said
};

class BonusEndTest : public BonusPageTest, public ::testing::WithParamInterface<BonusEndCase> {};

// No nut tightened: the consolation lines (with "toNextRace" after a
// tournament race), input ignored till they end; the OK leaves by entry,
// with the area and game exit records for entries 0 and 1 only.
TEST_P(BonusEndTest, NoNutsSaysTheConsolationAndLeavesByEntry) {
    const BonusEndCase& c = GetParam();
    RecordingFrontEnd frontEnd;
    toBonus(c.from);
    ASSERT_TRUE(untilPlaying());
    qzk_test::captureStdout([&] { bonus()->TurnToEndMenu(); });
    frames(2);
    auto* result = dynamic_cast<RovaDararAllTightenedMenu*>(garage.GetSceneStack().back().scene);
    ASSERT_NE(result, nullptr);
    press(16);
    EXPECT_EQ(result->GetCountState(), RovaDararAllTightenedMenu::COUNT_FIRST_LINES) << "ignored";
    ASSERT_TRUE(runUntil([&] { return result->GetCountState() == RovaDararAllTightenedMenu::COUNT_WAITING; }, 120));
    Names expected = {"ui_lose", "h_RAN_LugNutsTightened_1", "h_BN_0_3", "h_RAN_OhWellYoullGetemNextTime_5"};
    if (c.nextRace) expected.push_back("toNextRace");
    expected.push_back("h_RAN_PressThABttnTCntn_3");
    Names heard;
    for (const std::string& cue : cuesStarted())
        if (std::find(expected.begin(), expected.end(), cue) != expected.end()) heard.push_back(cue);
    EXPECT_EQ(heard, expected);
    const size_t before = records().size();
    press(16);
    frames(40);
    EXPECT_EQ(frontEnd.returns, c.returns);
    EXPECT_EQ(frontEnd.developer, c.developer);
    const Names all = records();
    const Names logged(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(logged.size(), c.records ? 2u : 0u);
    if (c.records && logged.size() == 2) {
        EXPECT_EQ(logged[0].rfind("GameAreaExit", 0), 0u) << logged[0];
        EXPECT_EQ(logged[1].rfind("GameExit", 0), 0u) << logged[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, BonusEndTest,
                         ::testing::Values(BonusEndCase{ERDF_DEVELOPER_MENU, {}, 1, true, false},
                                           BonusEndCase{ERDF_MAIN_MENU, {0}, 0, true, false},
                                           BonusEndCase{ERDF_TOURNAMENT_END, {23}, 0, false, true}));

// The pause page pauses every playing sound when it opens and resumes them
// when it closes; the garage round waits under it.
TEST_F(BonusPageTest, PauseHoldsAllSoundUntilItCloses) {
    build();
    enter();
    ASSERT_GT(startedCount(kMusicSound), 0);
    Platform::Audio::clearLog();
    press(256);
    frame();
    ASSERT_EQ(stack(), (Names{"RovadararGadget", "RovaDararPauseMenu"}));
    EXPECT_FALSE(Platform::Audio::events(Platform::Audio::Op::Pause).empty()) << "the music paused";
    EXPECT_TRUE(Platform::Audio::events(Platform::Audio::Op::Resume).empty());
    frames(30);
    press(32);
    frame();
    EXPECT_EQ(stack(), Names{"RovadararGadget"});
    EXPECT_FALSE(Platform::Audio::events(Platform::Audio::Op::Resume).empty());
}

// Restart from the pause page starts again the round it was opened over:
// the garage round (origin 2) or the bonus round (origin 3), the latter
// with its garage coins and its time limit kept.
TEST_F(BonusPageTest, RestartStartsTheRoundThePausePageWasOpenedOver) {
    build();
    enter();
    frames(30);
    qzk_test::captureStdout([&] { page()->GetRovaDararObjects()->AddCoin(2); });
    press(256);
    frame();
    ASSERT_EQ(pause()->GetPauseOrigin(), XGUI::RovaDararPauseMenu::ORIGIN_GARAGE_ROUND);
    pause()->OnOK(pause()->GetDialog()->GetControl("Pause_restartrace"));
    frames(25);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->text(), "Do you want to restart?\n");
    topPopup()->SetResult(PopupMsg::BTN_YES);
    frames(30);
    EXPECT_EQ(stack(), Names{"RovadararGadget"});
    EXPECT_EQ(page()->GetRovaDararObjects()->GetCoinsEarned(), 0) << "a fresh garage round";
    // Now the bonus round, with the garage's hand-over: 4 coins, 10 s more.
    qzk_test::captureStdout([&] { page()->GetRovaDararObjects()->AddCoin(4); });
    page()->EnterBonusInfo();
    frame();
    ASSERT_TRUE(inBonus());
    EXPECT_EQ(bonus()->GetTimeLabel()->GetText(), "0:30") << "over 30 s were left";
    ASSERT_TRUE(untilPlaying());
    ASSERT_TRUE(
        runUntil([&] { return !AudioDevice::sInstance()->isSequencePlaying(bonus()->GetStartVoiceSequence()); }, 200));
    frames(60);
    const Fixed played = bonus()->GetElapsed();
    ASSERT_GT(played.raw(), 0);
    // The opening lines are over: the pause key works now.
    press(256);
    frame();
    ASSERT_EQ(stack(), (Names{"RovadararBonusScene", "RovaDararPauseMenu"}));
    EXPECT_EQ(pause()->GetPauseOrigin(), XGUI::RovaDararPauseMenu::ORIGIN_BONUS_ROUND);
    // A nut tightened on the rim before the restart: its tally (and its hit
    // in the round's count) belongs to that rim only.
    qzk_test::captureStdout([&] { bonus()->GetTireRim()->AddRoundHitNum(); });
    ASSERT_EQ(bonus()->GetTireRim()->GetCoinNum(), BonusTireRim::kHitCoins);
    pause()->OnOK(pause()->GetDialog()->GetControl("Pause_restartrace"));
    frames(25);
    topPopup()->SetResult(PopupMsg::BTN_YES);
    frames(30);
    EXPECT_EQ(stack(), Names{"RovadararBonusScene"});
    ASSERT_NE(bonus()->GetTireRim(), nullptr);
    // A new rim: none of the old one's nut, coins or hits.
    EXPECT_EQ(bonus()->GetTireRim()->GetTotalCANum(), 0) << "a new rim";
    EXPECT_EQ(bonus()->GetTireRim()->GetCoinNum(), 0) << "a new rim";
    EXPECT_EQ(bonus()->GetTireRim()->GetRound().GetHitNum(), 0) << "a new rim";
    EXPECT_LT(bonus()->GetElapsed(), played) << "the clock from 0";
    EXPECT_EQ(bonus()->GetTimeLimit().raw(), 30 * kSecond) << "the extra time kept";
    EXPECT_EQ(bonus()->GetShownCoins(), 4) << "the garage coins kept";
}

// Quit asks first; No keeps the page up; Yes goes to the main menu, and
// the garage round, taken down with the state, logs its activity exit with
// reason 3.
TEST_F(BonusPageTest, QuitLeavesForTheMainMenuWithExitReasonThree) {
    RecordingFrontEnd frontEnd;
    build();
    enter();
    frames(10);
    press(256);
    frame();
    pause()->OnOK(pause()->GetDialog()->GetControl("Pause_quitgame"));
    frames(25);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->text(), "Are you sure you want to quit?\n");
    EXPECT_EQ(cueCount("h_BN_AreYouSureYouWantToQuit_4"), 1);
    topPopup()->SetResult(PopupMsg::BTN_NO);
    frames(30);
    EXPECT_EQ(stack(), (Names{"RovadararGadget", "RovaDararPauseMenu"}));
    EXPECT_TRUE(frontEnd.returns.empty());
    pause()->OnOK(pause()->GetDialog()->GetControl("Pause_quitgame"));
    frames(25);
    topPopup()->SetResult(PopupMsg::BTN_YES);
    frames(30);
    EXPECT_EQ(frontEnd.returns, std::vector<int32_t>{0});
    const size_t before = log.calls().size();
    garage.ExitState();
    const Names logged(log.calls().begin() + static_cast<long>(before), log.calls().end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "ActivityExit score: 0 reason: 3"), logged.end());
}

// Controls opens the help page over the pause page; leaving it returns there.
TEST_F(BonusPageTest, ControlsOpensOverThePausePage) {
    build();
    enter();
    press(256);
    frame();
    pause()->OnOK(pause()->GetDialog()->GetControl("Pause_controls"));
    frame();
    EXPECT_EQ(stack(), (Names{"RovadararGadget", "RovaDararPauseMenu", "ControlScreen"}));
    garage.PopScene(nullptr);
    frame();
    EXPECT_EQ(stack(), (Names{"RovadararGadget", "RovaDararPauseMenu"}));
}

}  // namespace
}  // namespace round_test
