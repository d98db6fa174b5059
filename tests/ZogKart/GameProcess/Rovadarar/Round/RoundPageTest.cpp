// The garage round page: the clock and its label, the time limit (once, at
// 0:00, no bonus time after it), the bonus hand-over by time left, the pause
// and hint keys, the way back by entry point, and pages that lack controls
// or the jellyfish sprite.
#include <algorithm>

#include "ZogKart/GameProcess/ArtViewerState/DeveloperState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararPauseMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "tests/Support/TimeTextCases.h"
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

namespace round_test {
namespace {

using Names = std::vector<std::string>;

constexpr fx32 kBonusLimit = 20 * kSecond;

class RoundPageTest : public RoundBench {
protected:
    RovadararBonusScene* bonus() const { return static_cast<RovadararBonusScene*>(garage.GetScene(ERS_BONUS_ROUND)); }
    int hintRequests() const {
        return static_cast<int>(std::count_if(log.calls().begin(), log.calls().end(),
                                              [](const std::string& c) { return c.rfind("HintRequest", 0) == 0; }));
    }
};

TEST_F(RoundPageTest, TheLabelShowsThePagesOwnTextUntilTheFirstUpdateThenTheTimeLeft) {
    build();
    enter();
    EXPECT_EQ(timeText(), "3:00") << "the page file's own text";
    frame();
    EXPECT_EQ(timeText(), "2:59") << "the first frame's step is counted before the label is written";
    frames(59);  // 60 frames: 4080 raw, still under one second
    EXPECT_EQ(timeText(), "2:59");
    frame();  // 4148 raw
    EXPECT_EQ(timeText(), "2:58");
    frames(61 - 1, kSecond);
    EXPECT_EQ(timeText(), "1:58");
}

// The garage round's and the bonus round's clocks write a time by the pages'
// rule into a buffer of 16 characters.
TEST(RoundTimeText, FollowsThePagesRule) {
    using Writer = void (*)(long, char*);
    const struct {
        const char* page;
        Writer write;
    } pages[] = {{"garage round", &RovadararGadget::ConvertToTimeStr},
                 {"bonus round", &RovadararBonusScene::ConvertToTimeStr}};
    for (const auto& p : pages)
        for (const auto& c : qzk_test::kTimeTextCases) {
            char buffer[16] = {};
            p.write(c.raw, buffer);
            EXPECT_STREQ(buffer, c.minutes) << p.page << " " << c.raw;
        }
}

// The time limit fires in the first update whose elapsed time passes 180 s,
// once: the clock stops there, the label reads 0:00, the buzzer and the
// popup come once, and the popup's arrival over the page gives the bonus
// round no extra time.
TEST_F(RoundPageTest, TheLimitFiresOnceAtZeroWithTheBuzzerAndNoExtraTime) {
    build();
    enter();
    frames(180, kSecond);
    EXPECT_EQ(page()->GetElapsed().raw(), RovadararGadget::TIMELIMIT);
    EXPECT_TRUE(page()->IsCountingTime()) << "exactly at the limit is not past it";
    EXPECT_EQ(timeText(), "0:00");
    EXPECT_EQ(startedCount(kBuzzerSound), 0);
    frame(kFrame);
    EXPECT_FALSE(page()->IsCountingTime());
    EXPECT_EQ(page()->GetElapsed().raw(), RovadararGadget::TIMELIMIT) << "kept at the limit";
    EXPECT_EQ(timeText(), "0:00");
    EXPECT_EQ(startedCount(kBuzzerSound), 1);
    ASSERT_NE(page()->GetNextState(), nullptr);
    EXPECT_EQ(page()->GetNextState()->GetTypeInfo(), &RovaDararEndFlow::mTypeInfo) << "asked for the end flow";
    frames(3);
    EXPECT_EQ(stack(), (Names{"RovadararGadget", "PopupMsg"}));
    EXPECT_EQ(bonus()->GetTimeLimit().raw(), kBonusLimit) << "no time was left";
    // Popup gone, the page runs again in the end flow: the limit stays fired.
    frames(10, kSecond);
    EXPECT_EQ(stack(), Names{"RovadararGadget"});
    EXPECT_TRUE(inFlow(RovaDararEndFlow::mTypeInfo));
    frames(10, kSecond);
    EXPECT_EQ(startedCount(kBuzzerSound), 1);
    EXPECT_EQ(timeText(), "0:00");
    EXPECT_EQ(page()->GetElapsed().raw(), RovadararGadget::TIMELIMIT);
    EXPECT_EQ(bonus()->GetTimeLimit().raw(), kBonusLimit);
}

// Five first tries at the limit: no buzzer, no popup; the end flow takes
// the round straight on to the bonus round, and the left page forgets its
// label.
TEST_F(RoundPageTest, FiveFirstTriesEndTheRoundAtTheLimitWithoutBuzzerOrPopup) {
    build();
    enter();
    page()->GetRovaDararObjects()->SetFirstTryCount(RovadararGadget::kAllFirstTry);
    frames(180, kSecond);
    frame(kFrame);
    EXPECT_FALSE(page()->IsCountingTime());
    EXPECT_EQ(timeText(), "0:00");
    frames(3);
    EXPECT_EQ(startedCount(kBuzzerSound), 0);
    EXPECT_TRUE(inBonus());
    EXPECT_TRUE(inFlow(RovaDararEndFlow::mTypeInfo));
    EXPECT_EQ(timeText(), "none");
}

// The clock stopped by the end flow never reaches the limit.
TEST_F(RoundPageTest, AClockStoppedBeforeTheLimitNeverFiresIt) {
    build();
    enter();
    frames(10, kSecond);
    page()->DoNotAddTime();
    frames(200, kSecond);
    EXPECT_EQ(page()->GetElapsed().raw(), 10 * kSecond);
    EXPECT_EQ(startedCount(kBuzzerSound), 0);
    EXPECT_EQ(timeText(), "2:50");
}

struct HandOverCase {
    int seconds;      // elapsed when the round ends
    bool byLevelUp;   // the level-up page over the page, else EnterBonusInfo
    fx32 bonusLimit;  // the bonus round's time limit afterwards
};

class HandOverTest : public RoundPageTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, OverThirtySecondsLeftGiveTenMoreAndTheCoinsGoOnce) {
    const HandOverCase& c = GetParam();
    build();
    enter();
    frames(c.seconds, kSecond);
    qzk_test::captureStdout([&] { page()->GetRovaDararObjects()->AddCoin(4); });
    if (c.byLevelUp) {
        garage.PushScene(ERS_LEVEL_UP, RA_RENDER, nullptr, nullptr);
        frame();
        EXPECT_EQ(stack(), (Names{"RovadararGadget", "MenuLevelUp"}));
    } else {
        page()->EnterBonusInfo();
        frame();
        EXPECT_TRUE(inBonus());
    }
    EXPECT_EQ(bonus()->GetTimeLimit().raw(), c.bonusLimit);
    EXPECT_EQ(bonus()->GetKeptTimeLimit().raw(), c.bonusLimit);
    EXPECT_EQ(bonus()->GetOriginalCoinNum(), 4);
}

INSTANTIATE_TEST_SUITE_P(TimeLeft, HandOverTest,
                         ::testing::Values(HandOverCase{149, false, kBonusLimit + 10 * kSecond},
                                           HandOverCase{150, false, kBonusLimit},
                                           HandOverCase{0, false, kBonusLimit + 10 * kSecond},
                                           HandOverCase{149, true, kBonusLimit + 10 * kSecond},
                                           HandOverCase{150, true, kBonusLimit}));

TEST_F(RoundPageTest, PausePushesThePausePageFromTheRoundWithoutHandOverAndTheClockWaits) {
    build();
    enter();
    frames(5, kSecond);
    qzk_test::captureStdout([&] { page()->GetRovaDararObjects()->AddCoin(2); });
    press(256);
    frame();
    EXPECT_EQ(stack(), (Names{"RovadararGadget", "RovaDararPauseMenu"}));
    auto* pause = static_cast<XGUI::RovaDararPauseMenu*>(garage.GetScene(ERS_PAUSE));
    EXPECT_EQ(pause->GetPauseOrigin(), XGUI::RovaDararPauseMenu::ORIGIN_GARAGE_ROUND);
    EXPECT_EQ(bonus()->GetOriginalCoinNum(), 0);
    EXPECT_EQ(bonus()->GetTimeLimit().raw(), kBonusLimit);
    const Fixed elapsed = page()->GetElapsed();
    frames(30, kSecond);
    EXPECT_EQ(page()->GetElapsed(), elapsed);
    // The skip is used up: a later push over the page hands over.
    press(32);  // B closes the pause page
    frame();
    garage.PushScene(ERS_LEVEL_UP, RA_RENDER, nullptr, nullptr);
    frame();
    EXPECT_EQ(bonus()->GetOriginalCoinNum(), 2);
}

TEST_F(RoundPageTest, TheHintKeyAsksForAHintOnlyWhileTheRoundWaitsForATap) {
    build();
    enter();
    frame();
    ASSERT_TRUE(inFlow(RovaDararBeforeGameFlow::mTypeInfo));
    press(512);
    EXPECT_EQ(hintRequests(), 0);
    ASSERT_TRUE([&] {
        for (int i = 0; i < 400 && !inFlow(RovaDararWaitForAnswerFlow::mTypeInfo); ++i) frame();
        return inFlow(RovaDararWaitForAnswerFlow::mTypeInfo);
    }());
    press(512);
    EXPECT_EQ(hintRequests(), 1);
    page()->TransTo(&RovaDararEndFlow::mTypeInfo);
    frame();
    press(512);
    EXPECT_EQ(hintRequests(), 1);
}

// The pause page's restart: a fresh round with its counters at 0, the clock
// from 0 in the before-game flow, the activity logged out and in again, and
// the music started once more.
TEST_F(RoundPageTest, RestartBeginsAFreshRound) {
    build();
    enter();
    frames(20, kSecond);
    qzk_test::captureStdout([&] { page()->GetRovaDararObjects()->AddCoin(3); });
    const int music = startedCount(kMusicSound);
    const size_t calls = log.calls().size();
    qzk_test::captureStdout([&] { page()->Restart(); });
    EXPECT_NE(page()->GetRovaDararObjects(), nullptr);
    EXPECT_EQ(page()->GetRovaDararObjects()->GetCoinsEarned(), 0);
    EXPECT_EQ(page()->GetElapsed().raw(), 0);
    EXPECT_TRUE(page()->IsCountingTime());
    EXPECT_EQ(startedCount(kMusicSound), music + 1);
    const Names logged(log.calls().begin() + static_cast<long>(calls), log.calls().end());
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "ActivityExit score: 0 reason: 1");
    EXPECT_EQ(logged[1].rfind("ActivityStart", 0), 0u) << logged[1];
    frame();
    EXPECT_TRUE(inFlow(RovaDararBeforeGameFlow::mTypeInfo));
    EXPECT_EQ(timeText(), "2:59");
}

// A garage answer set of one right and one wrong letter cannot fill a belt
// of four different answers: the round still sets its belt up, runs and
// draws.
TEST_F(RoundPageTest, AThinAnswerSetStillRuns) {
    using namespace curriculum_test;
    build("", true, subLevel(answerSet("True", 2, {"a"}) + answerSet("False", 3, {"b"})));
    enter();
    for (int i = 0; i < 400; ++i) {
        frame();
        garage.Render();
    }
    EXPECT_TRUE(inFlow(RovaDararWaitForAnswerFlow::mTypeInfo));
    EXPECT_EQ(stack(), Names{"RovadararGadget"});
}

// The custom word list's start notice: the round waits while it is up, its
// showing starts the host's greeting, and covering the page with it hands
// nothing over to the bonus round.
TEST_F(RoundPageTest, TheStartNoticeHoldsTheRoundWithoutAHandOver) {
    build();
    enter();
    frames(2, kSecond);
    qzk_test::captureStdout([&] { page()->GetRovaDararObjects()->AddCoin(2); });
    Platform::Audio::clearLog();
    page()->ShowCyoStart();
    EXPECT_TRUE(page()->IsWaitingForNotice());
    frames(30);  // past the popup's opening fade
    EXPECT_EQ(stack(), (Names{"RovadararGadget", "PopupMsg"}));
    EXPECT_EQ(startedCount(kTuneUpSound), 1);
    EXPECT_EQ(bonus()->GetOriginalCoinNum(), 0);
    EXPECT_EQ(bonus()->GetTimeLimit().raw(), kBonusLimit);
    EXPECT_TRUE(page()->IsWaitingForNotice());
    frames(300);  // its 4 s and the closing fade
    EXPECT_EQ(stack(), Names{"RovadararGadget"});
    EXPECT_FALSE(page()->IsWaitingForNotice());
}

// The all-tightened notice: shown for 3 s over the page, its OK (fired as
// its time runs out) starts the bonus round with one hand-over, though the
// notice's own arrival suspends the page.
struct AllTightenedCase {
    int seconds;      // elapsed when the last nut is tight
    fx32 bonusLimit;  // the bonus round's time limit afterwards
};

class AllTightenedTest : public RoundPageTest, public ::testing::WithParamInterface<AllTightenedCase> {};

TEST_P(AllTightenedTest, TheNoticeStartsTheBonusRoundWithOneHandOver) {
    const AllTightenedCase& c = GetParam();
    {
        build();
        enter();
        frames(c.seconds, kSecond);
        qzk_test::captureStdout([&] { page()->GetRovaDararObjects()->AddCoin(3); });
        page()->AllTighted();
        frames(30);  // past the opening fade
        ASSERT_EQ(stack(), (Names{"RovadararGadget", "PopupMsg"})) << c.seconds;
        const auto* popup = dynamic_cast<const PopupMsg*>(garage.GetSceneStack().back().scene);
        ASSERT_NE(popup, nullptr);
        // The popup's layout closes the text with a line break.
        EXPECT_EQ(popup->text(), "You tightened all lugnuts.\nThanks for fixing the tire.\n");
        EXPECT_EQ(bonus()->GetOriginalCoinNum(), 0) << "no hand-over on the notice's arrival";
        EXPECT_EQ(bonus()->GetTimeLimit().raw(), kBonusLimit);
        frames(20);  // 50 frames: 3400 raw, under its 3 s
        EXPECT_EQ(stack(), (Names{"RovadararGadget", "PopupMsg"}));
        frames(300);  // its 3 s and the closing fade
        EXPECT_TRUE(inBonus()) << c.seconds;
        EXPECT_EQ(bonus()->GetOriginalCoinNum(), 3);
        EXPECT_EQ(bonus()->GetTimeLimit().raw(), c.bonusLimit) << c.seconds << " s elapsed";
        frames(5);
        EXPECT_EQ(bonus()->GetTimeLimit().raw(), c.bonusLimit) << "handed over once";
    }
}

INSTANTIATE_TEST_SUITE_P(TimeLeft, AllTightenedTest,
                         ::testing::Values(AllTightenedCase{20, kBonusLimit + 10 * kSecond},
                                           AllTightenedCase{150, kBonusLimit}));

// Every way back goes through the registered way out; the garage launches
// no state itself.
TEST_F(RoundPageTest, BackReturnsByTheEntryPoint) {
    build();
    DeveloperState developer;
    slots[5] = &developer;
    RecordingFrontEnd frontEnd;
    FrontEndReturn::Register(&frontEnd);
    struct Case {
        int from;
        std::vector<int32_t> returns;
        int developer;
    };
    const Case cases[] = {
        {ERDF_MAIN_MENU, {0}, 0}, {ERDF_TOURNAMENT_END, {23}, 0}, {ERDF_DEVELOPER_MENU, {}, 1}, {7, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        frontEnd.returns.clear();
        frontEnd.developer = 0;
        enter(static_cast<EEnterRovaDararFrom>(c.from));
        page()->Back();
        EXPECT_EQ(frontEnd.returns, c.returns);
        EXPECT_EQ(frontEnd.developer, c.developer);
        EXPECT_EQ(manager.GetPendingState(), nullptr);
        garage.ExitState();
        qzk_test::captureStdout([&] { manager.Update(Fixed::fromRaw(kFrame)); });  // takes a pending launch
        qzk_test::captureStdout([&] { manager.Destroy(); });
    }
    FrontEndReturn::Withdraw(&frontEnd);
    slots[5] = nullptr;
}

// Without its controls and without the jellyfish the round still runs its
// clock and flows: the missing names are traced and their objects stay still.
TEST_F(RoundPageTest, APageWithoutControlsOrSpriteRunsTracedAndInert) {
    build("<Label Name=\"other\" Id=\"0\" x=\"0\" y=\"0\" Width=\"10\" Height=\"10\" Content=\"\"/>", false);
    garage.EnterFrom(ERDF_MAIN_MENU);
    const std::string out = qzk_test::captureStdout([&] {
        garage.EnterState();
        garage.Update(Fixed());
    });
    for (const char* name : {"time_label", "LugNuts", "LugNutSpaces", "wrench", "coinNum", "HintText", "JellyFishSwim"})
        EXPECT_NE(out.find(name), std::string::npos) << name << "\n" << out;
    EXPECT_EQ(timeText(), "none");
    for (int i = 0; i < 200; ++i) {
        frame(kSecond);
        garage.Render();
    }
    EXPECT_FALSE(page()->IsCountingTime());
    EXPECT_EQ(startedCount(kBuzzerSound), 1);
    press(512);
    press(256);
    frames(2);
}

}  // namespace
}  // namespace round_test
