// The driving-school launch quiz on the virtual clock: three questions at
// every level, where the grid puts the right answer, the introduction's
// order, the reveal colours, the countdown's spacing and the launch.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightTutorialScreen.h"
#include "tests/ZogKart/GameProcess/MainGameState/StagingLight/QuizFixture.h"

namespace {

using StagingLight::StagingLightTutorialScreen;
using Tutorial = StagingLightTutorialScreen;

class TutorialScreenTest : public quizfix::QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        // The lesson's page: the race quiz's page with the question text
        // label and an entrance the introduction waits for.
        std::string page = quizfix::readSource("data/sample/ui/Page/menu_staging_light_launch.xml");
        const std::string label =
            "  <Label Name=\"hintText\" Id=\"40\" x=\"20\" y=\"214\" Width=\"280\" Height=\"22\" Content=\"\" "
            "FontName=\"E_XJCURRY_20\" TextFormat=\"E_CENTER\" NormalColor=\"FFFFFFFF\" AnimSetNum=\"1\">"
            "<AnimationSet Name=\"in\" KeyFrameNum=\"2\"><KeyFrame Time=\"0\" Opacity=\"1\"/>"
            "<KeyFrame Time=\"0.5\" Opacity=\"1\"/></AnimationSet></Label>\n";
        page.insert(page.rfind("</Page>"), label);
        ui.page(Tutorial::PAGE, page);
        ui.pack();
    }
    void TearDown() override {
        if (tutorial != nullptr && pushed) owner.ExitState();
        pushed = false;
        tutorial.reset();
        QuizTest::TearDown();
    }

    void enterTutorial(int level) {
        Curriculum* c = manager().GetCurriculum(GADGET_STAGING_LIGHT);
        ASSERT_NE(c, nullptr);
        c->setLevelId(level);
        c->getQuestion(questionAtEntry);
        tutorial = std::make_unique<Tutorial>(&owner);
        tutorial->SetMainGameScene(&race);
        owner.PushScene(&race, RA_NONE, 0, nullptr, nullptr);
        owner.PushScene(tutorial.get(), RA_RENDER, 0, nullptr, nullptr);
        pushed = true;
        Platform::Audio::clearLog();
        frame();
    }
    void leave() {
        owner.ExitState();
        pushed = false;
        tutorial.reset();
    }

    int rightRow(int column) const {
        for (int r = 0; r < 3; ++r)
            if (tutorial->bubble(column + 3 * r)->IsCorrect()) return r;
        return -1;
    }
    bool columnUp(int column) const {
        return tutorial->currentQuestion() == column && tutorial->bubble(column)->IsValid();
    }
    InputMessage touchSlot(int slot) const {
        const XGUI::UIPoint p = tutorial->bubble(slot)->GetCircleCenterPos();
        return InputMessage{IMT_TOUCH_DOWN, 0, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)};
    }
    uint32_t colourOf(int column) const {
        const XGUI::UIStatic* l = tutorial->answeredLetters()->label(column);
        return l != nullptr ? l->textColor().normal : 0;
    }
    const XGUI::UIControl* hintText() const { return tutorial->GetDialog()->GetControl(Tutorial::HINTTEXT); }

    std::unique_ptr<Tutorial> tutorial;
    // The curriculum's question when the screen was made.
    std::string questionAtEntry;
};

TEST_F(TutorialScreenTest, ThreeQuestionsAtEveryLevelWithOneRightAnswerAColumn) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        enterTutorial(level);
        EXPECT_EQ(tutorial->questionCount(), 3);
        for (int slot = 0; slot < 9; ++slot) ASSERT_NE(tutorial->bubble(slot), nullptr) << slot;
        for (int slot = 9; slot < 12; ++slot) EXPECT_EQ(tutorial->bubble(slot), nullptr) << slot;
        for (int column = 0; column < 3; ++column) {
            int right = 0;
            for (int r = 0; r < 3; ++r) right += tutorial->bubble(column + 3 * r)->IsCorrect() ? 1 : 0;
            EXPECT_EQ(right, 1) << column;
            // The right letter stands in the answered-letter row, with a
            // comma after the first two at levels 1 and 2.
            const std::string letter = tutorial->bubble(column + 3 * rightRow(column))->getText();
            const bool comma = level <= 2 && column < 2;
            EXPECT_EQ(std::string(tutorial->answeredLetters()->label(column)->GetText()), letter + (comma ? "," : ""));
        }
        // The question is the text, hidden until its turn.
        EXPECT_EQ(std::string(static_cast<const XGUI::UIStatic*>(hintText())->GetText()), questionAtEntry);
        EXPECT_FALSE(hintText()->isVisible());
        leave();
    }
}

// Row 0 when the first draw of three gives 0, row 1 when the second does,
// else row 2: chances 1/3, 2/9, 4/9.
TEST_F(TutorialScreenTest, TheRightAnswerFallsInRowsWithChancesOneThirdTwoNinthsFourNinths) {
    std::array<int, 3> counts{};
    constexpr int kRuns = 600;
    for (int run = 0; run < kRuns; ++run) {
        Random::sSeed(1000 + run);
        enterTutorial(2);
        for (int column = 0; column < 3; ++column) {
            const int row = rightRow(column);
            ASSERT_GE(row, 0);
            ++counts[static_cast<size_t>(row)];
        }
        leave();
    }
    const double n = 3.0 * kRuns;
    const double p[3] = {1.0 / 3.0, 2.0 / 9.0, 4.0 / 9.0};
    for (int r = 0; r < 3; ++r) {
        const double sigma = std::sqrt(n * p[r] * (1 - p[r]));
        EXPECT_NEAR(counts[static_cast<size_t>(r)], n * p[r], 5 * sigma) << "row " << r;
    }
}

TEST_F(TutorialScreenTest, LessonVoicesThenGaugeBubblesAndQuestionBeforeTheFirstLetters) {
    const double start = now();
    enterTutorial(3);
    ASSERT_TRUE(runUntil([&] { return columnUp(0); }));
    const double lettersUp = now() - start;
    const auto lesson = startsOf(Tutorial::LESSON3VOICE);
    const auto each = startsOf(Tutorial::EACHGAMESTARTWITHTHISVOICE);
    ASSERT_EQ(lesson.size(), 1u);
    ASSERT_EQ(each.size(), 1u);
    EXPECT_LT(lesson[0] - start, 0.1);
    EXPECT_GE(each[0] - lesson[0], 1.0 - 0.02);  // one after the other
    // Page in (0.5 s), then the gauge blinks 2.0 s, the bubbles 2.7 s with
    // their voice, then the question text 2.7 s.
    const auto bubbles = startsOf("h_BN_CorrectlyAnswrAsMnyQstnsA_3");
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_NEAR(bubbles[0] - start, 0.5 + 2.0, 0.1);
    EXPECT_NEAR(lettersUp, 0.5 + 2.0 + 2.7 + 2.7, 0.15);
    // No quiz voices of the race: no intro, no engine, no question voice.
    for (const std::string& cue : startedCues()) {
        EXPECT_NE(cue, quizfix::kIdleCue);
        EXPECT_NE(cue, "h_BN_ForATurboStart_1");
        EXPECT_NE(cue, "h_BN_ToBuildUpYourStartBoost_1");
    }
    EXPECT_FALSE(hintText()->isVisible());
}

TEST_F(TutorialScreenTest, TheQuestionTextShowsBetweenTheBubblesAndTheLetters) {
    enterTutorial(3);
    ASSERT_TRUE(runUntil([&] { return !startsOf("h_BN_CorrectlyAnswrAsMnyQstnsA_3").empty(); }));
    EXPECT_FALSE(hintText()->isVisible());
    ASSERT_TRUE(runUntil([&] { return hintText()->isVisible(); }, 4 * 60));
    const double shown = now();
    ASSERT_TRUE(runUntil([&] { return !hintText()->isVisible(); }, 4 * 60));
    EXPECT_NEAR(now() - shown, 2.7, 0.1);
}

TEST_F(TutorialScreenTest, TimeOutWrongAndRightRevealInTheirColoursThenCountdownAndLaunch) {
    enterTutorial(1);
    ASSERT_TRUE(runUntil([&] { return columnUp(0); }));
    // Column 0: no tap; after 5 s the right letter blinks yellow.
    const double up = now();
    ASSERT_TRUE(runUntil([&] { return tutorial->ring(0)->IsJustFinish() || !tutorial->bubble(0)->IsValid(); }));
    frame();
    EXPECT_NEAR(now() - up, 5.0, 0.1);
    EXPECT_EQ(colourOf(0), quizfix::kYellow);
    ASSERT_TRUE(runUntil([&] { return columnUp(1); }));
    // Column 1: a wrong tap, then the right letter red after the sign.
    const int wrong = 1 + 3 * ((rightRow(1) + 1) % 3);
    send(touchSlot(wrong));
    // A second tap in the same column is refused: the column is disabled.
    const int other = 1 + 3 * ((rightRow(1) + 2) % 3);
    send(touchSlot(other));
    EXPECT_EQ(tutorial->bubble(other)->state(), LightBubble::STATE_ANSWERABLE);
    ASSERT_TRUE(runUntil([&] { return colourOf(1) == quizfix::kRed; }, 5 * 60));
    ASSERT_TRUE(runUntil([&] { return columnUp(2); }));
    // Column 2: right, green.
    send(touchSlot(2 + 3 * rightRow(2)));
    EXPECT_EQ(colourOf(2), quizfix::kGreen);
    EXPECT_EQ(tutorial->correctCount(), 1);
    ASSERT_TRUE(runUntil([&] { return tutorial->state() == Tutorial::STATE_COUNTDOWN; }, 5 * 60));
    for (int slot = 1; slot <= 9; ++slot)
        EXPECT_FALSE(tutorial->GetDialog()->GetControl(("char" + std::to_string(slot)).c_str())->isVisible()) << slot;

    // The countdown: 3, then 2 and 1 each half a second after the one
    // before ended (0.1 s tones), then go 0.1 s after 1 ended; the device
    // finds a cue ended up to a few frames late.
    ASSERT_TRUE(runUntil([&] { return tutorial->state() == Tutorial::STATE_LAUNCH_WAIT; }, 10 * 60));
    ASSERT_TRUE(runUntil([&] { return !startsOf("countdowngo").empty(); }, 5 * 60));
    const double c3 = startsOf("countdown3").at(0), c2 = startsOf("countdown2").at(0),
                 c1 = startsOf("countdown1").at(0), go = startsOf("countdowngo").at(0);
    for (double gap : {c2 - c3, c1 - c2}) {
        EXPECT_GE(gap, 0.1 + 0.5);
        EXPECT_LE(gap, 0.1 + 0.5 + 0.1);
    }
    EXPECT_GE(go - c1, 0.1 + 0.1);
    EXPECT_LE(go - c1, 0.1 + 0.1 + 0.1);
    EXPECT_TRUE(race.boosts.empty());
    send(key(BUTTON_A));
    EXPECT_EQ(race.boosts, std::vector<int>{1});
    frame();
    EXPECT_EQ(owner.GetSceneStack().size(), 1u);
}

TEST_F(TutorialScreenTest, ATouchWaitingForTheLaunchLaunchesWithEveryRightAnswer) {
    enterTutorial(2);
    for (int column = 0; column < 3; ++column) {
        ASSERT_TRUE(runUntil([&] { return columnUp(column); }));
        send(touchSlot(column + 3 * rightRow(column)));
    }
    // A before the launch wait does nothing.
    ASSERT_TRUE(runUntil([&] { return tutorial->state() == Tutorial::STATE_COUNTDOWN; }, 6 * 60));
    send(key(BUTTON_A));
    EXPECT_TRUE(race.boosts.empty());
    ASSERT_TRUE(runUntil([&] { return tutorial->state() == Tutorial::STATE_LAUNCH_WAIT; }, 10 * 60));
    send(InputMessage{IMT_TOUCH_DOWN, 0, 5, 5});
    EXPECT_EQ(race.boosts, std::vector<int>{3});
    EXPECT_EQ(tutorial->state(), Tutorial::STATE_ANSWERING);
}

}  // namespace
