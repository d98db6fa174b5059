// The garage round's question flows on the sample page: a right tap (the
// host's cue, the flight to the rim, the drill, the turn, the next line and
// 3 coins), wrong taps (greyed, sunk, the host's lines, input off), the
// shown answer after three misses, the fifth nut, the coins of a whole
// round and what each answer logs.
#include <cmath>

#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishInRovaDarar.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/TireRim.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Wrench.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

namespace round_test {
namespace {

using Names = std::vector<std::string>;

class QuestionFlowTest : public RoundBench {
protected:
    RovaDararCAResponceFlow* flyFlow() const {
        return static_cast<RovaDararCAResponceFlow*>(page()->GetCurrentState());
    }
    // Answers the current question right at the first tap and runs on to
    // the next question's set-up (or the end).
    void answerRight() {
        ASSERT_TRUE(untilWaiting());
        tap(nut(true));
        const int index = objects()->GetQuestionIndex();
        ASSERT_TRUE(runUntil([&] {
            return inFlow(RovaDararEndFlow::mTypeInfo) || page()->GetRovaDararObjects() == nullptr ||
                   (inFlow(RovaDararBeforeGameFlow::mTypeInfo) && objects()->GetQuestionIndex() == index + 1);
        })) << "question "
            << index;
    }
    std::vector<std::string> questionLog() const {
        std::vector<std::string> out;
        for (const std::string& c : log.calls())
            if (c.rfind("Question", 0) == 0) out.push_back(c);
        return out;
    }
    int coinBank() { return rec<CoinMan>().current(false); }
    // Taps the jellyfish once it swims on screen in the waiting flow.
    void tapJellyfish() {
        JellyFishInRovaDarar* jelly = objects()->GetJellyFish();
        Math3D::vec2 at;
        // The middle of the points of the screen that its picture covers.
        const bool found = runUntil(
            [&] {
                if (!inFlow(RovaDararWaitForAnswerFlow::mTypeInfo) ||
                    jelly->GetState() != JellyFishInRovaDarar::JELLY_SWIMMING || jelly->IsAllOutOfWindow())
                    return false;
                int n = 0, sx = 0, sy = 0;
                for (int y = 1; y < 240; y += 2)
                    for (int x = 1; x < 320; x += 2)
                        if (jelly->ContainPoint(Math3D::vec2(Fixed(x), Fixed(y)))) {
                            ++n;
                            sx += x;
                            sy += y;
                        }
                if (n < 25) return false;
                at = Math3D::vec2(Fixed(sx / n), Fixed(sy / n));
                return true;
            },
            2000);
        ASSERT_TRUE(found) << "the jellyfish never swam into reach";
        touchAt(at.x.toInt(), at.y.toInt(), true);
        frame();
        touchAt(at.x.toInt(), at.y.toInt(), false);
        frame();
    }
    // A missing-letter garage curriculum: "c_t" at levels 3 and 4, "_" below.
    static std::string catLevel() {
        using namespace curriculum_test;
        return subLevel(answerSet("True", 8, {"cat"}, 0, "a"));
    }
    std::string lastQuestionLine() const {
        const std::vector<std::string> q = questionLog();
        return q.empty() ? std::string() : q.back();
    }
};

// A right tap: "h_BROM_CA" at once, the nut's copy flying at 300 px/s
// straight at the rim's top space, the wrench drilling the letter, the rim
// turning one space with "wheel_2", one encouragement and 3 coins.
TEST_F(QuestionFlowTest, ARightTapFliesDrillsTurnsAndPaysThree) {
    build();
    enter();
    ASSERT_TRUE(untilWaiting());
    XGUI::UIImageButton* right = nut(true);
    ASSERT_NE(right, nullptr);
    const std::string letter = right->GetText();
    const XGUI::UIRect box = right->GetRealBox();
    const double startX = box.left + right->GetWidth() / 2;
    const double startY = box.top + right->GetHeight() / 2;
    Platform::Audio::clearLog();
    tap(right);
    frame();
    EXPECT_EQ(cuesStarted(), Names{"h_BROM_CA"});
    EXPECT_EQ(objects()->GetFirstTryCount(), 1);
    frame();
    ASSERT_TRUE(inFlow(RovaDararCAResponceFlow::mTypeInfo));
    // 300 px/s towards the rim's top space.
    const Math3D::vec2 target = objects()->GetTireRim()->GetIndicatePosition();
    const double vx = flyFlow()->GetFlyVelocityX().toFloat();
    const double vy = flyFlow()->GetFlyVelocityY().toFloat();
    EXPECT_NEAR(std::sqrt(vx * vx + vy * vy), 300.0, 0.01);
    const double tx = target.x.toFloat() - startX;
    const double ty = target.y.toFloat() - startY;
    // Aimed at the target (the belt moved the nut a little further before
    // the flight began).
    EXPECT_NEAR((vx * ty - vy * tx) / (300.0 * std::sqrt(tx * tx + ty * ty)), 0.0, 0.02);
    EXPECT_GT(vx * tx + vy * ty, 0.0);
    XGUI::UIImageButton* fly = objects()->GetFlyNut();
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(fly->isVisible());
    EXPECT_FALSE(right->isVisible()) << "the nut itself is hidden while its copy flies";
    EXPECT_EQ(fly->GetText(), letter);
    frames(10);
    // 11 frames of 68 raw after the start: the offset is velocity x elapsed.
    const double elapsed = 11 * 68 / 4096.0;
    EXPECT_NEAR(fly->GetCurFrameOffsetX(), vx * elapsed, 1.01);
    EXPECT_NEAR(fly->GetCurFrameOffsetY(), vy * elapsed, 1.01);
    // It lands within the frame that would reach the target.
    const double distance = std::sqrt(tx * tx + ty * ty);
    const int flightFrames = static_cast<int>(distance / (300.0 * 68 / 4096.0));
    bool drilled = false;
    ASSERT_TRUE(runUntil(
        [&] {
            drilled = drilled || objects()->GetTireRim()->GetRimState() == TireRim::RIM_DRILLING;
            return inFlow(RovaDararChangeToNextQuestionFlow::mTypeInfo);
        },
        600));
    EXPECT_TRUE(drilled);
    EXPECT_FALSE(fly->isVisible());
    EXPECT_EQ(objects()->GetTireRim()->GetLetter(0)->GetText(), letter);
    EXPECT_GT(flightFrames, 5);
    EXPECT_EQ(cueCount("wheel_2"), 0);
    EXPECT_EQ(objects()->GetCoinsEarned(), 0);
    ASSERT_TRUE(runUntil([&] { return objects()->GetCoinsEarned() == 3; }, 600));
    EXPECT_EQ(cueCount("wheel_2"), 1);
    ASSERT_TRUE(runUntil([&] { return inFlow(RovaDararBeforeGameFlow::mTypeInfo); }, 600));
    int encouragements = 0;
    for (const char* line : RovaDararChangeToNextQuestionFlow::NEXTVOICE) encouragements += cueCount(line);
    EXPECT_EQ(encouragements, 1) << "one line of encouragement, heard before the next question";
    EXPECT_EQ(cueCount("h_BN_LastOne_5"), 0);
    EXPECT_EQ(objects()->GetQuestionIndex(), 1);
}

// Five right answers at the first tap and two jellyfish taps: 3 coins for
// each of the first four nuts, none for the fifth (no turn either), 3 at
// the end and 1 per jellyfish, 17 in all, banked; "h_BN_LastOne_5" after
// the fourth nut; the bonus round takes the 17.
TEST_F(QuestionFlowTest, AFirstTryRoundWithTwoJellyfishBanksSeventeenAndGoesToTheBonus) {
    build();
    enter();
    const int bank = coinBank();
    ASSERT_TRUE(untilWaiting());
    tapJellyfish();
    EXPECT_EQ(objects()->GetCoinsEarned(), 1);
    EXPECT_EQ(cueCount("sfx_tap"), 1);
    EXPECT_EQ(objects()->GetWrongTries(), 0) << "a jellyfish is no try";
    for (int q = 0; q < 5; ++q) {
        SCOPED_TRACE(q);
        if (q == 2) {
            ASSERT_TRUE(untilWaiting());
            tapJellyfish();
        }
        const int before = objects()->GetCoinsEarned();
        answerRight();
        if (q < 4) EXPECT_EQ(objects()->GetCoinsEarned(), before + 3);
        EXPECT_EQ(cueCount("h_BN_LastOne_5"), q >= 3 ? 1 : 0);
    }
    EXPECT_EQ(cueCount("wheel_2"), 4) << "no turn after the fifth nut";
    ASSERT_TRUE(runUntil([&] { return inBonus(); }, 600));
    auto* bonus = static_cast<RovadararBonusScene*>(garage.GetScene(ERS_BONUS_ROUND));
    EXPECT_EQ(bonus->GetOriginalCoinNum(), 17);
    EXPECT_EQ(coinBank(), bank + 17);
}

// A wrong tap greys its nut, sinks it 10 px for 0.2 s, plays "h_BROM_WA"
// then "h_BN_TryAgain_3" and takes the page's input away until the question
// has been offered again; the second says "h_BN_TryAnotherOne_3"; the third
// blinks the right nut every 0.25 s, stops the belt and repeats
// "h_BN_TouchThisOne_3" after 5.0 s of silence; touching it flies it with a
// word of praise, without a first-try answer.
TEST_F(QuestionFlowTest, WrongTapsThenTheShownAnswer) {
    build();
    enter();
    for (int miss = 1; miss <= 2; ++miss) {
        SCOPED_TRACE(miss);
        ASSERT_TRUE(untilWaiting());
        XGUI::UIImageButton* wrong = nut(false);
        ASSERT_NE(wrong, nullptr);
        Platform::Audio::clearLog();
        tap(wrong);
        frame();
        EXPECT_FALSE(wrong->isEnabled()) << "greyed out";
        frame();
        ASSERT_TRUE(inFlow(RovaDararWAResponceFlow::mTypeInfo));
        EXPECT_EQ(wrong->GetCurFrameOffsetY(), -10);
        EXPECT_EQ(page()->GetDialog()->GetTouchInput(), 0);
        EXPECT_EQ(page()->GetDialog()->GetKeyInput(), 0);
        frames(2);  // 0.2 s is 12.05 updates of 68 raw
        EXPECT_EQ(wrong->GetCurFrameOffsetY(), -10);
        frames(9);
        EXPECT_EQ(wrong->GetCurFrameOffsetY(), -10) << "12 updates: 816 raw, not past 819";
        frame();
        EXPECT_EQ(wrong->GetCurFrameOffsetY(), 0);
        ASSERT_TRUE(untilWaiting());
        EXPECT_EQ(cuesStarted(), (Names{"h_BROM_WA", miss == 1 ? "h_BN_TryAgain_3" : "h_BN_TryAnotherOne_3"}));
        EXPECT_EQ(page()->GetDialog()->GetTouchInput(), 1);
        EXPECT_EQ(page()->GetDialog()->GetKeyInput(), 1);
    }
    XGUI::UIImageButton* wrong = nut(false);
    ASSERT_NE(wrong, nullptr);
    Platform::Audio::clearLog();
    tap(wrong);
    frames(2);
    ASSERT_TRUE(inFlow(RovaDararShowAnswerFlow::mTypeInfo)) << "no fourth try";
    EXPECT_EQ(objects()->GetWrongTries(), 3);
    auto* shown = static_cast<RovaDararShowAnswerFlow*>(page()->GetCurrentState());
    ASSERT_TRUE(runUntil([&] { return shown->GetAnswerNut() != nullptr; }, 600));
    XGUI::UIControl* answer = shown->GetAnswerNut();
    EXPECT_EQ(objects()->GetConveyor()->GetFlyControl(), answer);
    EXPECT_TRUE(objects()->GetConveyor()->IsPaused());
    // Blinking with a 0.25 s interval: visibility changes every 15 frames.
    std::vector<bool> seen;
    for (int i = 0; i < 62; ++i) {
        frame();
        seen.push_back(answer->isVisible());
    }
    int changes = 0;
    for (size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1] ? 1 : 0;
    EXPECT_EQ(changes, 4) << "62 frames of 68 raw span four 0.25 s intervals";
    // The line again after 5.0 s of silence: the tone lasts 0.05 s (a frame
    // or two, and the device notices its end a frame or two later), then
    // 302 updates of 68 raw pass 5.0 s.
    EXPECT_EQ(cueCount("h_BN_TouchThisOne_3"), 1);
    Platform::Audio::clearLog();
    int gap = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            ++gap;
            return cueCount("h_BN_TouchThisOne_3") == 1;
        },
        400));
    const int first = gap;
    ASSERT_TRUE(runUntil(
        [&] {
            ++gap;
            return cueCount("h_BN_TouchThisOne_3") == 2;
        },
        400));
    EXPECT_GE(gap - first, 303);
    EXPECT_LE(gap - first, 310);
    // Touching it flies it with praise.
    const XGUI::UIRect box = answer->GetRealBox();
    Platform::Audio::clearLog();
    touchAt((box.left + box.right) / 2, (box.top + box.bottom) / 2, true);
    frame();
    touchAt(0, 0, false);
    frames(3);
    EXPECT_TRUE(inFlow(RovaDararCAResponceFlow::mTypeInfo));
    EXPECT_FALSE(objects()->GetConveyor()->IsPaused());
    int praise = 0;
    for (const char* line : RovaDararShowAnswerFlow::CAVOICE) praise += cueCount(line);
    EXPECT_EQ(praise, 1);
    EXPECT_EQ(objects()->GetFirstTryCount(), 0);
    ASSERT_TRUE(runUntil([&] { return objects()->GetCoinsEarned() == 3; }, 900));
}

// What each answer logs, by curriculum level: a wrong tap logs the nut's
// letter at levels 1 and 2 and the wrong word at 3 and 4; a right tap after
// a miss logs nothing and counts nothing; a right first tap logs the word.
class AnswerLogTest : public QuestionFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(AnswerLogTest, WrongTapsLogTheGivenAnswerAndARightTapAfterAMissLogsNothing) {
    const int level = GetParam();
    build("", true, catLevel());
    qzk_test::captureStdout([&] { CurriculumEnv::manager().setHackLevels(5, level, 1); });
    enter();
    ASSERT_TRUE(untilWaiting());
    Curriculum* c = objects()->GetCurriculum();
    ASSERT_EQ(c->getLevelId(), level);
    const std::string id = std::to_string(c->getQuestionId());
    XGUI::UIImageButton* wrong = nut(false);
    ASSERT_NE(wrong, nullptr);
    const std::string letter = wrong->GetText();
    const size_t before = questionLog().size();
    tap(wrong);
    frame();
    ASSERT_EQ(questionLog().size(), before + 1);
    const std::string given = level <= 2 ? letter : "c" + letter + "t";
    EXPECT_EQ(lastQuestionLine(), "Question type: 2 questionID: " + id + " params:  answer: " + given + " time: 0");
    const int counted = c->getCACount();
    ASSERT_TRUE(untilWaiting());
    tap(nut(true));
    frame();
    EXPECT_EQ(questionLog().size(), before + 1) << "a right tap after a miss is not logged";
    EXPECT_EQ(c->getCACount(), counted) << "nor counted";
    EXPECT_EQ(objects()->GetFirstTryCount(), 0);
    ASSERT_TRUE(runUntil([&] { return inFlow(RovaDararBeforeGameFlow::mTypeInfo); }, 900))
        << page()->GetCurrentState()->GetTypeInfo()->getTypeName() << " wrench " << objects()->GetWrench()->GetState()
        << " phase " << static_cast<RovaDararChangeToNextQuestionFlow*>(page()->GetCurrentState())->GetPhase();
    ASSERT_TRUE(untilWaiting());
    const std::string nextId = std::to_string(objects()->GetCurriculum()->getQuestionId());
    tap(nut(true));
    frame();
    EXPECT_EQ(lastQuestionLine(), "Question type: 0 questionID: " + nextId + " params:  answer: cat time: 0");
    EXPECT_EQ(objects()->GetFirstTryCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, AnswerLogTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace round_test
