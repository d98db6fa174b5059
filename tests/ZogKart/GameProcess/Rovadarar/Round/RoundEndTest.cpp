// The end of a garage round and the round's rough edges: the decision
// between the way back and the bonus round, the level-up page first, a
// custom word's tires, a question without a blank or with more blanks than
// letters, a page without the pointer, restarts from every flow and a
// time-out on the fifth nut.
#include <regex>

#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/Cyo.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

namespace round_test {
namespace {

using Names = std::vector<std::string>;

class RoundEndTest : public RoundBench {
protected:
    RovadararBonusScene* bonus() const { return static_cast<RovadararBonusScene*>(garage.GetScene(ERS_BONUS_ROUND)); }
    // Taps the right nut and runs until the next question is being set up,
    // the round has ended, or the page has gone.
    void answerRight() {
        ASSERT_TRUE(untilWaiting());
        tap(nut(true));
        const int index = objects()->GetQuestionIndex();
        ASSERT_TRUE(runUntil([&] {
            return objects() == nullptr || inFlow(RovaDararEndFlow::mTypeInfo) ||
                   (inFlow(RovaDararBeforeGameFlow::mTypeInfo) && objects()->GetQuestionIndex() == index + 1);
        })) << "question "
            << index;
    }
    void toEnd(int firstTries) {
        objects()->SetFirstTryCount(firstTries);
        page()->TransTo(&RovaDararEndFlow::mTypeInfo);
        frames(3);
    }
};

struct EndCase {
    int firstTries;
    int from;
    std::vector<int32_t> returns;  // asked of the front end
    int developer;                 // developer-state launches asked
    bool bonus;                    // the bonus round follows
};

class EndDecisionTest : public RoundEndTest, public ::testing::WithParamInterface<EndCase> {};

// Two first tries or fewer go back where the round came from: the developer
// state (0), the main menu (1), the menu on the next race's preview (2);
// three or more go to the bonus round with the coins (3 for the end).
TEST_P(EndDecisionTest, FirstTriesDecideBetweenTheWayBackAndTheBonus) {
    const EndCase& c = GetParam();
    RecordingFrontEnd frontEnd;
    build();
    enter(static_cast<EEnterRovaDararFrom>(c.from));
    ASSERT_TRUE(untilWaiting());
    toEnd(c.firstTries);
    EXPECT_EQ(frontEnd.returns, c.returns);
    EXPECT_EQ(frontEnd.developer, c.developer);
    EXPECT_FALSE(page()->IsCountingTime());
    if (c.bonus) {
        EXPECT_TRUE(inBonus());
        EXPECT_EQ(bonus()->GetOriginalCoinNum(), 3);
    } else {
        EXPECT_EQ(stack(), Names{"RovadararGadget"});
        EXPECT_EQ(objects()->GetCoinsEarned(), 3);
        frames(5);
        EXPECT_EQ(frontEnd.returns.size() + static_cast<size_t>(frontEnd.developer), 1u) << "asked once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EndDecisionTest,
    ::testing::Values(EndCase{2, ERDF_DEVELOPER_MENU, {}, 1, false}, EndCase{2, ERDF_MAIN_MENU, {0}, 0, false},
                      EndCase{2, ERDF_TOURNAMENT_END, {23}, 0, false}, EndCase{0, ERDF_MAIN_MENU, {0}, 0, false},
                      EndCase{3, ERDF_MAIN_MENU, {}, 0, true}, EndCase{5, ERDF_DEVELOPER_MENU, {}, 0, true}));

// A level-up shows its page over the round first, whatever the first-try
// count; the page's close moves on to the bonus round.
TEST_F(RoundEndTest, ALevelUpPassesItsPageBeforeTheBonus) {
    RecordingFrontEnd frontEnd;
    build();
    enter();
    ASSERT_TRUE(untilWaiting());
    // The level rule may judge over two rounds: a first round is counted
    // before this one, then this one has every answer it needs.
    Curriculum* c = objects()->GetCurriculum();
    c->setCurCACount(1000);
    qzk_test::captureStdout([&] { c->checkToChangeLevel(); });
    c->setCurCACount(1000);
    toEnd(1);
    EXPECT_EQ(stack(), (Names{"RovadararGadget", "MenuLevelUp"}));
    EXPECT_TRUE(frontEnd.returns.empty());
    ASSERT_TRUE(runUntil([&] { return inBonus(); }, 400));
    EXPECT_TRUE(frontEnd.returns.empty()) << "no way back after a level-up";
    EXPECT_EQ(bonus()->GetOriginalCoinNum(), 3);
}

// A custom word of seven letters: the rim turns one space after letters 1
// to 4 and 6, a fresh tire rolls in after letter 5, and after letter 7 the
// round goes to the bonus round, though no answer counted as a first try.
TEST_F(RoundEndTest, ASevenLetterCustomWordTurnsRollsAndEndsInTheBonus) {
    LTM::CCyo::SetList(1, "list-7", 2, {{"rockets", "", 0}});
    build();
    enter();
    ASSERT_TRUE(objects()->IsCyoMode());
    struct After {
        int turns, rollsOut, rollsIn;
    };
    const After expected[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, 1, 1}, {5, 1, 1}, {5, 1, 1}};
    for (int letter = 1; letter <= 7; ++letter) {
        SCOPED_TRACE(letter);
        answerRight();
        if (HasFatalFailure()) return;
        EXPECT_EQ(cueCount("wheel_2"), expected[letter - 1].turns);
        EXPECT_EQ(cueCount("tie_out"), expected[letter - 1].rollsOut);
        EXPECT_EQ(cueCount("tie_in"), expected[letter - 1].rollsIn);
    }
    EXPECT_EQ(cueCount("h_BN_LastOne_5"), 1) << "before the last letter";
    ASSERT_TRUE(runUntil([&] { return inBonus(); }, 900));
}

// A question without a blank shows the correct word when it is answered;
// more blanks than the answer has letters show only the answer's letters.
TEST_F(RoundEndTest, QuestionsWithoutOrWithSpareBlanksShowTheAnswerSafely) {
    using namespace curriculum_test;
    build("", true, subLevel(answerSet("True", 8, {"cat"}, 0, "a")));
    enter();
    struct Case {
        const char* question;
        const char* shown;
    } cases[] = {{"cat", "cat"}, {"c___", "ca__"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        ASSERT_TRUE(untilWaiting());
        tap(nut(true));
        ASSERT_TRUE(runUntil([&] { return inFlow(RovaDararCAResponceFlow::mTypeInfo); }, 10));
        objects()->GetQuestionLabel()->SetText(c.question);
        ASSERT_TRUE(runUntil([&] { return inFlow(RovaDararChangeToNextQuestionFlow::mTypeInfo); }, 600));
        EXPECT_FALSE(objects()->GetAnswerLabel(1)->isVisible()) << "one letter, one label";
        ASSERT_TRUE(runUntil(
            [&] {
                return static_cast<RovaDararChangeToNextQuestionFlow*>(page()->GetCurrentState())->GetPhase() ==
                       RovaDararChangeToNextQuestionFlow::PHASE_CELEBRATE;
            },
            100));
        EXPECT_EQ(objects()->GetQuestionLabel()->GetText(), c.shown);
        EXPECT_TRUE(objects()->GetQuestionLabel()->isVisible());
        ASSERT_TRUE(runUntil([&] { return inFlow(RovaDararBeforeGameFlow::mTypeInfo); }, 900));
    }
}

// Without the "Pointer" control, or with it but without its shake, the
// shake counts as ended: the nut still pays its 3 coins and the round goes
// on.
TEST_F(RoundEndTest, APageWithoutThePointerOrItsShakeStillPaysAndGoesOn) {
    const std::string sample = samplePage();
    const std::string pages[] = {std::regex_replace(sample, std::regex("Name=\"Pointer\""), "Name=\"Arrow\""),
                                 std::regex_replace(sample, std::regex("Name=\"pointerShake\""), "Name=\"wiggle\"")};
    for (const std::string& p : pages) {
        ASSERT_NE(p, sample);
        wholePage = p;
        build();
        enter();
        answerRight();
        EXPECT_EQ(objects()->GetCoinsEarned(), 3);
        EXPECT_EQ(objects()->GetQuestionIndex(), 1);
        garage.ExitState();
        garage.OnExitState();
        ui.emplace();
    }
}

// A restart from each flow (as the pause page does) starts a fresh round
// that runs to its first tap with the page's input on; nothing of the old
// round's objects is touched again.
TEST_F(RoundEndTest, RestartFromEveryFlowIsClean) {
    build();
    enter();
    const TypeInfo* flows[] = {&RovaDararBeforeGameFlow::mTypeInfo, &RovaDararWaitForAnswerFlow::mTypeInfo,
                               &RovaDararWAResponceFlow::mTypeInfo, &RovaDararShowAnswerFlow::mTypeInfo,
                               &RovaDararCAResponceFlow::mTypeInfo, &RovaDararChangeToNextQuestionFlow::mTypeInfo,
                               &RovaDararEndFlow::mTypeInfo};
    for (const TypeInfo* flow : flows) {
        SCOPED_TRACE(flow->getTypeName());
        if (flow == &RovaDararWAResponceFlow::mTypeInfo || flow == &RovaDararShowAnswerFlow::mTypeInfo) {
            for (int miss = 0; miss < (flow == &RovaDararWAResponceFlow::mTypeInfo ? 1 : 3); ++miss) {
                ASSERT_TRUE(untilWaiting());
                tap(nut(false));
                frames(2);
            }
        } else if (flow == &RovaDararCAResponceFlow::mTypeInfo ||
                   flow == &RovaDararChangeToNextQuestionFlow::mTypeInfo) {
            ASSERT_TRUE(untilWaiting());
            tap(nut(true));
        } else if (flow == &RovaDararEndFlow::mTypeInfo) {
            ASSERT_TRUE(untilWaiting());
            objects()->SetFirstTryCount(0);
            page()->TransTo(flow);
        }
        ASSERT_TRUE(runUntil([&] { return inFlow(*flow); }, 900));
        frames(2);
        qzk_test::captureStdout([&] { page()->Restart(); });
        EXPECT_EQ(objects()->GetCoinsEarned(), 0);
        ASSERT_TRUE(untilWaiting());
        EXPECT_EQ(page()->GetDialog()->GetTouchInput(), 1);
        EXPECT_EQ(page()->GetDialog()->GetKeyInput(), 1);
        EXPECT_TRUE(page()->IsCountingTime());
        frames(30);
    }
}

// Time runs out while the fifth first-try nut is on its way: no buzzer, no
// popup; the round ends cleanly in the bonus round with the coins of four
// nuts and the end.
TEST_F(RoundEndTest, ATimeOutOnTheFifthNutEndsCleanly) {
    build();
    enter();
    for (int q = 0; q < 4; ++q) answerRight();
    ASSERT_TRUE(untilWaiting());
    while (page()->GetElapsed() < Fixed(179)) frame(kSecond / 2);
    tap(nut(true));
    frame();
    ASSERT_TRUE(runUntil([&] { return inBonus(); }, 900));
    EXPECT_EQ(startedCount(kBuzzerSound), 0);
    EXPECT_EQ(bonus()->GetOriginalCoinNum(), 15);
    frames(10);
}

}  // namespace
}  // namespace round_test
