// The launch quiz page on the virtual clock: what it plays and when (audio
// stand-in's log), what it logs (learning log), coins, the start boost it
// hands over, the locked input while an answer resolves, the launch, the
// music ducking, four questions at level 4, and a page without controls.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ZogKart/GameProcess/MainGameState/StagingLight/QuizFixture.h"

namespace {

using namespace quizfix;
using Quiz = StagingLight::StagingLightLauncherGadget;

// Two frames of slack for times measured in whole frames.
constexpr double kSlack = 2.5 * kQuizFrame / 4096.0;

int countOf(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

class LaunchQuizTest : public QuizTest {
protected:
    // Taps the right bubble of every question; the quiz ends in the
    // countdown.
    void answerAllRight() {
        for (int q = 0; q < quiz->questionCount(); ++q) {
            ASSERT_TRUE(runToState(Quiz::STATE_ANSWERING));
            ASSERT_EQ(quiz->currentQuestion(), q);
            send(touchOn(slotOf(true)));
            ASSERT_TRUE(
                runUntil([&] { return quiz->currentQuestion() > q || quiz->state() != Quiz::STATE_ANSWERING; }));
        }
    }
};

TEST_F(LaunchQuizTest, LaterVisitAllRightPaysRevsAndLaunchesWithTheirCount) {
    enter(1, false);
    const int coinsBefore = rec<CoinMan>().balance();
    ASSERT_TRUE(runToState(Quiz::STATE_ANSWERING));
    std::vector<std::string> cues = startedCues();
    EXPECT_EQ(countOf(cues, "ui_staginglights"), 3);
    EXPECT_EQ(countOf(cues, "h_BN_ForATurboStart_1"), 1);
    EXPECT_EQ(countOf(cues, "h_BN_ToBuildUpYourStartBoost_1"), 0);
    EXPECT_EQ(countOf(cues, "h_BN_CorrectlyAnswrAsMnyQstnsA_3"), 0);
    EXPECT_TRUE(quiz->ring(0)->visible());

    for (int q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        ASSERT_TRUE(runToState(Quiz::STATE_ANSWERING));
        const int right = slotOf(true), wrong = slotOf(false);
        const double tap = now();
        const size_t revsBefore = startsOf(Quiz::CASFX[q]).size();
        send(touchOn(right));
        EXPECT_TRUE(quiz->inputLocked());
        EXPECT_FALSE(quiz->ring(0)->visible());
        EXPECT_EQ(rec<CoinMan>().balance(), coinsBefore + 3 * (q + 1));
        EXPECT_EQ(letterColour(q), kGreen);
        // A second tap and the pause key are swallowed while locked.
        EXPECT_TRUE(send(touchOn(wrong)));
        EXPECT_TRUE(send(key(BUTTON_PAUSE)));
        EXPECT_TRUE(owner.pushes.empty());
        ASSERT_TRUE(runUntil([&] { return quiz->currentQuestion() > q || quiz->state() != Quiz::STATE_ANSWERING; }));
        EXPECT_NEAR(now() - tap, 1.5, kSlack);
        frame();
        const std::vector<double> taps = startsOf("h_SX_StagingLightTapSfx_6");
        ASSERT_FALSE(taps.empty());
        EXPECT_NEAR(taps.back(), tap, kSlack);
        const std::vector<double> revs = startsOf(Quiz::CASFX[q]);
        ASSERT_EQ(revs.size(), revsBefore + 1);
        EXPECT_NEAR(revs.back() - tap, 0.3, kSlack);
    }
    const std::vector<std::string> lines = questionLines();
    ASSERT_EQ(lines.size(), 1u * 3);
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("Question type: 0 ", 0), 0u) << l;
    EXPECT_EQ(quiz->correctCount(), 3);
    EXPECT_TRUE(startsOf("sputter").empty());

    // The countdown: each digit's voice once its scale is back to 1.0, which
    // the sample page reaches 0.45 s into each second of "in2".
    ASSERT_TRUE(runToState(Quiz::STATE_LAUNCH_WAIT));
    const double c3 = startsOf("countdown3").at(0), c2 = startsOf("countdown2").at(0),
                 c1 = startsOf("countdown1").at(0), go = startsOf("countdowngo").at(0);
    EXPECT_NEAR(c2 - c3, 1.0, kSlack);
    EXPECT_NEAR(c1 - c2, 1.0, kSlack);
    EXPECT_NEAR(go - c1, 1.0, kSlack);
    EXPECT_TRUE(startsOf("h_BN_HoldDwnThABttnTStrtRcng_5").empty());  // later visit

    // The A-button prompt every 5 s of waiting.
    const double waitStart = now();
    ASSERT_TRUE(runUntil([&] { return startsOf("h_BN_PressTheAButton_5").size() == 2; }, 60 * 12));
    const std::vector<double> prompts = startsOf("h_BN_PressTheAButton_5");
    EXPECT_NEAR(prompts[0] - waitStart, 5.0, kSlack);
    EXPECT_NEAR(prompts[1] - prompts[0], 5.0, kSlack);

    EXPECT_TRUE(send(key(BUTTON_A)));
    EXPECT_EQ(race.boosts, std::vector<int>{3});
    EXPECT_TRUE(send(key(BUTTON_A)));
    frame();  // the pop
    EXPECT_EQ(race.boosts, std::vector<int>{3});
    EXPECT_EQ(owner.GetCurrentScene(), &race);
    EXPECT_EQ(startsOf("tire_squeal").size(), 1u);
    EXPECT_EQ(log.calls().back(), "ActivityExit score: 0 reason: 1");
}

TEST_F(LaunchQuizTest, FirstVisitIntroducesGaugeAndBubblesAndAsksForTheButtonAtTheEnd) {
    enter(1, true);
    ASSERT_TRUE(quiz->firstVisit());
    ASSERT_TRUE(runToState(Quiz::STATE_INTRODUCTION));
    ASSERT_TRUE(runToState(Quiz::STATE_SPOKEN_QUESTION));
    EXPECT_EQ(startsOf("ui_staginglights").size(), 3u);
    const std::vector<double> intro = startsOf("h_BN_ToBuildUpYourStartBoost_1");
    const std::vector<double> rev = startsOf("kart_rev_01");
    ASSERT_EQ(intro.size(), 1u);
    ASSERT_EQ(rev.size(), 1u);
    EXPECT_GE(rev[0] - intro[0], 1.0);  // after the 1.0 s voice
    EXPECT_LT(rev[0] - intro[0], 1.2);
    const std::vector<double> whole = startsOf("h_BN_CorrectlyAnswrAsMnyQstnsA_3");
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_GE(whole[0], rev[0] + 0.2 - kSlack);
    // The question waits for the 2.7 s blink of every bubble.
    ASSERT_TRUE(runToState(Quiz::STATE_ANSWERING));
    EXPECT_GE(now() - whole[0], 2.7 - kSlack);
    EXPECT_TRUE(startsOf("h_BN_ForATurboStart_1").empty());
    answerAllRight();
    ASSERT_TRUE(runToState(Quiz::STATE_LAUNCH_WAIT));
    EXPECT_EQ(startsOf("h_BN_HoldDwnThABttnTStrtRcng_5").size(), 1u);
    // A second quiz is a later visit.
    Quiz again(&owner);
    EXPECT_FALSE(rec<PageVisitRec>().visit(PageVisitRec::VISIT_STAGING_LIGHT));
}

TEST_F(LaunchQuizTest, TimeOutAfterFiveSecondsLogsNothingSputtersAtOnceAndMovesOnAfterTheReveal) {
    enter(1, false);
    ASSERT_TRUE(runToState(Quiz::STATE_ANSWERING));
    const double shown = now();
    ASSERT_TRUE(runUntil([&] { return !startsOf("sputter").empty(); }, 60 * 8));
    const double sputter = startsOf("sputter")[0];
    EXPECT_NEAR(sputter - shown, 5.0, kSlack);
    EXPECT_TRUE(quiz->inputLocked());
    EXPECT_FALSE(quiz->ring(0)->visible());
    EXPECT_TRUE(questionLines().empty());
    EXPECT_EQ(letterColour(0), kYellow);
    ASSERT_TRUE(runUntil([&] { return quiz->currentQuestion() == 1; }, 60 * 4));
    EXPECT_NEAR(now() - sputter, 1.5, kSlack);
    EXPECT_FALSE(quiz->inputLocked());
    EXPECT_TRUE(quiz->ring(0)->visible());
    EXPECT_EQ(quiz->correctCount(), 0);
}

TEST_F(LaunchQuizTest, WrongTapLogsBothLettersSputtersLaterAndMovesOnAfterThreeSeconds) {
    enter(1, false);
    const int coinsBefore = rec<CoinMan>().balance();
    ASSERT_TRUE(runToState(Quiz::STATE_ANSWERING));
    const int right = slotOf(true), wrong = slotOf(false);
    const std::string rightLetter = quiz->bubble(right)->getText(), wrongLetter = quiz->bubble(wrong)->getText();
    const double tap = now();
    send(touchOn(wrong));
    const std::vector<std::string> lines = questionLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Question type: 2 ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" answer: " + wrongLetter + " "), std::string::npos) << lines[0];
    EXPECT_NE(rightLetter, wrongLetter);
    EXPECT_NE(letterColour(0), kRed);  // the wrong sign blinks first
    ASSERT_TRUE(runUntil([&] { return letterColour(0) == kRed; }, 60 * 2));
    EXPECT_NEAR(now() - tap, 1.5, kSlack);
    ASSERT_TRUE(runUntil([&] { return quiz->currentQuestion() == 1; }, 60 * 5));
    EXPECT_NEAR(now() - tap, 3.0, kSlack);
    const std::vector<double> sputter = startsOf("sputter");
    ASSERT_EQ(sputter.size(), 1u);
    EXPECT_NEAR(sputter[0] - tap, 0.3, kSlack);
    EXPECT_GE(startsOf("h_BROM_WA").at(0) - tap, 0.1);  // after the 0.1 s tap
    EXPECT_LT(startsOf("h_BROM_WA").at(0) - tap, 0.3);
    EXPECT_EQ(rec<CoinMan>().balance(), coinsBefore);
    EXPECT_EQ(quiz->correctCount(), 0);
    EXPECT_TRUE(startsOf("kart_rev_01").empty());
}

TEST_F(LaunchQuizTest, PauseOpensTheMenuWhileAnsweringButNotInTheFrameOfTheLaunch) {
    enter(1, false);
    ASSERT_TRUE(runToState(Quiz::STATE_ANSWERING));
    EXPECT_TRUE(send(key(BUTTON_PAUSE)) || true);
    EXPECT_EQ(owner.pushes, std::vector<int>{6});
    owner.pushes.clear();
    answerAllRight();
    ASSERT_TRUE(runToState(Quiz::STATE_LAUNCH_WAIT));
    EXPECT_EQ(owner.pushes, std::vector<int>{19});
    owner.pushes.clear();
    // A touch anywhere launches; the pause key of the same frame is ignored.
    send(InputMessage{IMT_TOUCH_DOWN, 0, 5, 5});
    send(key(BUTTON_PAUSE));
    send(key(BUTTON_A));
    EXPECT_EQ(race.boosts, std::vector<int>{3});
    EXPECT_TRUE(owner.pushes.empty());
    EXPECT_EQ(quiz->state(), Quiz::STATE_LAUNCHED);
}

TEST_F(LaunchQuizTest, MusicIsDuckedToSevenTenthsAndRestoredOnLeaving) {
    struct Case {
        int before, ducked, after;
        bool tapRight;
    };
    // m x 0.7 rounded on entry, divided by 0.7 and truncated on leaving.
    for (const Case& c : {Case{4096, 2867, 4096, true}, Case{4095, 2866, 4094, false}}) {
        SCOPED_TRACE(c.before);
        device->SetGlobalVolumeModifierByAudioUsage(EAU_Music, Fixed::fromRaw(c.before));
        enter(1, false);
        EXPECT_EQ(device->GetGlobalVolumeModifierByAudioUsage(EAU_Music).raw(), c.ducked);
        ASSERT_TRUE(runToState(Quiz::STATE_ANSWERING));
        if (c.tapRight) send(touchOn(slotOf(true)));
        frame();
        // The first kart's idle cue (no race here) plays the whole quiz.
        EXPECT_TRUE(device->IsSoundCuePlaying("kart02_engine_idle"));
        // Left from the pause menu's restart: popped without a launch.
        owner.PopScene(nullptr);
        frame();
        EXPECT_EQ(device->GetGlobalVolumeModifierByAudioUsage(EAU_Music).raw(), c.after);
        EXPECT_EQ(startsOf("tire_squeal").size(), c.tapRight ? 1u : 0u);
        frame();  // the device carries out the stop
        EXPECT_FALSE(device->IsSoundCuePlaying("kart02_engine_idle"));
        EXPECT_TRUE(race.boosts.empty());
        // The left quiz takes no input.
        EXPECT_TRUE(quiz->InputMsgHandler(key(BUTTON_PAUSE)));
        owner.pushes.clear();
        owner.ExitState();
        pushed = false;
    }
    EXPECT_TRUE(owner.pushes.empty());
}

TEST_F(LaunchQuizTest, LevelFourAsksFourQuestionsOnTheFourColumnPage) {
    enter(4, false);
    EXPECT_EQ(quiz->questionCount(), 4);
    EXPECT_EQ(quiz->GetPageFile(), Quiz::PAGE4);
    for (int slot = 0; slot < 12; ++slot) EXPECT_NE(quiz->bubble(slot), nullptr) << slot;
    answerAllRight();
    EXPECT_EQ(quiz->correctCount(), 4);
    EXPECT_EQ(startsOf("kart_rev_04").size(), 1u);
    ASSERT_TRUE(runToState(Quiz::STATE_LAUNCH_WAIT));
    send(key(BUTTON_A));
    EXPECT_EQ(race.boosts, std::vector<int>{4});
}

TEST_F(LaunchQuizTest, LevelsOneToThreeAskThree) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        enter(level, false);
        EXPECT_EQ(quiz->questionCount(), 3);
        EXPECT_EQ(quiz->GetPageFile(), Quiz::PAGE3);
        EXPECT_EQ(quiz->bubble(9), nullptr);
        owner.ExitState();
        pushed = false;
    }
}

// A page with only the light bubbles: no top lights, answered letters,
// gauge or countdown, and no button sprite: those parts stay still, the
// questions time out and the quiz still launches. (The bubbles stay: a
// missing control's name is reported once per program run, and the grid's
// own test counts that report.)
TEST_F(LaunchQuizTest, PageWithoutControlsStillRunsToTheLaunch) {
    std::istringstream sample(readSource("data/sample/ui/Page/menu_staging_light_launch.xml"));
    std::string page = "<Page>", line;
    while (std::getline(sample, line))
        if (line.find("Name=\"circle") != std::string::npos || line.find("Name=\"light") != std::string::npos ||
            line.find("Name=\"char") != std::string::npos)
            page += line;
    ui.page(Quiz::PAGE3, page + "</Page>");
    ui.pack();
    enter(1, false);
    ASSERT_TRUE(runToState(Quiz::STATE_LAUNCH_WAIT, 60 * 40));
    EXPECT_EQ(quiz->correctCount(), 0);
    EXPECT_TRUE(owner.pushes.empty());  // no level change without a right answer
    send(InputMessage{IMT_TOUCH_DOWN, 0, 100, 100});
    EXPECT_EQ(race.boosts, std::vector<int>{0});
}

}  // namespace

namespace {

using namespace quizfix;
using Quiz = StagingLight::StagingLightLauncherGadget;

int hintLines(const RecordingLogging& log) {
    int n = 0;
    for (const std::string& l : log.calls()) n += l.rfind("HintRequest", 0) == 0 ? 1 : 0;
    return n;
}

// The hint key works only while letters are up; the question it repeats
// does not count against the answer time.
TEST_F(QuizTest, HintOnlyWhileLettersAreUpAndItsRepeatedQuestionIsNotCounted) {
    enter(1, false);
    Curriculum* c = manager().GetCurriculum(GADGET_STAGING_LIGHT);
    send(key(BUTTON_HINT));
    EXPECT_EQ(hintLines(log), 0);
    ASSERT_TRUE(runUntil([&] { return quiz->state() == Quiz::STATE_ANSWERING; }));
    const double shown = now();
    frame();
    send(key(BUTTON_HINT));
    EXPECT_EQ(hintLines(log), 1);
    ASSERT_TRUE(c->isPlayingQuestionSound());
    double spoken = 0;
    const Fixed angle = quiz->ring(0)->angle();
    while (c->isPlayingQuestionSound() && spoken < 5) {
        frame();
        spoken += kQuizFrame / 4096.0;
    }
    EXPECT_GT(spoken, 0.0);
    // Stood still while spoken: at most the last frame (in which the voice
    // ended) turned it, by 360 degrees x 68 / 20480 (4896 in 1/4096 degree).
    EXPECT_GT(spoken, 3.0 * kQuizFrame / 4096.0);
    EXPECT_LT(quiz->ring(0)->angle().raw() - angle.raw(), 2 * 4896);
    ASSERT_TRUE(runUntil([&] { return !startsOf("sputter").empty(); }, 60 * 8));
    EXPECT_NEAR(startsOf("sputter")[0] - shown, 5.0 + spoken, 3.0 * kQuizFrame / 4096.0);
    // After the questions no hint.
    const int hints = hintLines(log);
    ASSERT_TRUE(runUntil([&] { return quiz->state() >= Quiz::STATE_COUNTDOWN; }, 60 * 30));
    send(key(BUTTON_HINT));
    EXPECT_EQ(hintLines(log), hints);
}

// The rings drawn by the page's render: after half the answer time the
// left half of ring 0 round the first column's top bubble is drawn, the
// right half not; a tap hides them.
TEST_F(QuizTest, RingsOnScreenSweepRoundTheCurrentBubblesAndGoWithTheTap) {
    const qzk_test::Rgba red{220, 40, 40, 255};
    ui.put("UITextureOutOfPage/staging_light/staging_light_launch_color1.tga", picfix::solidTga(38, 38, red));
    ui.pack();
    enter(1, false);
    ASSERT_TRUE(runUntil([&] { return quiz->state() == Quiz::STATE_ANSWERING; }));
    for (int i = 0; i < 10240 / kQuizFrame + 1; ++i) frame();  // just over 2.5 s
    const XGUI::UIPoint c = quiz->bubble(0)->GetCircleCenterPos();
    auto isRed = [&](qzk_test::Rgba p) { return p.r == red.r && p.g == red.g && p.b == red.b; };
    qzk_test::useScreenProjection();
    std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { quiz->Render(); });
    EXPECT_TRUE(isRed(qzk_test::pixelAt(shot, c.x - 12, c.y + 4))) << qzk_test::pixelAt(shot, c.x - 12, c.y + 4);
    EXPECT_FALSE(isRed(qzk_test::pixelAt(shot, c.x + 12, c.y + 4))) << qzk_test::pixelAt(shot, c.x + 12, c.y + 4);
    send(touchOn(slotOf(true)));
    shot = qzk_test::screenShot([&] { quiz->Render(); });
    EXPECT_FALSE(isRed(qzk_test::pixelAt(shot, c.x - 12, c.y + 4)));
}

// Three right answers in a row move the child on at once: to the next
// level when level 1 has one sub-level (event 0), to the next sub-level
// when it has two (event 2); either way the level-up page (scene 19) is
// pushed when the questions are over, and the curriculum has moved.
TEST_F(QuizTest, LevelAndSubLevelUpPushTheLevelUpPage) {
    const std::string letters = subLevel(answerSet("True", 1, {"A", "B", "C", "D", "E"}) + answerSet("False", 5, {}));
    struct Case {
        int subLevels, level, subLevel;
    };
    for (const Case& c : {Case{1, 2, 1}, Case{2, 1, 2}}) {
        SCOPED_TRACE(c.subLevels);
        std::map<std::pair<int, int>, std::string> levels = quizLevels();
        levels[{1, 1}] = c.subLevels == 1 ? letters : letters + letters;
        writeCurriculum(curriculum_test::document(levels));
        newProfile();  // level 1 again in the level record
        startManager();
        Curriculum* cur = manager().GetCurriculum(GADGET_STAGING_LIGHT);
        cur->setSubLevelId(1);
        enter(1, false);
        for (int q = 0; q < 3; ++q) {
            ASSERT_TRUE(runUntil([&] { return quiz->state() == Quiz::STATE_ANSWERING && !quiz->inputLocked(); }));
            send(touchOn(slotOf(true)));
        }
        EXPECT_TRUE(owner.pushes.empty());  // not before the questions are over
        ASSERT_TRUE(runUntil([&] { return quiz->state() == Quiz::STATE_COUNTDOWN; }));
        EXPECT_EQ(owner.pushes, std::vector<int>{19});
        EXPECT_EQ(cur->getLevelId(), c.level);
        EXPECT_EQ(cur->getSubLevelId(), c.subLevel);
        owner.pushes.clear();
        owner.ExitState();
        pushed = false;
        quiz.reset();
    }
}

}  // namespace
