// The lug-nut belt: the first question's nuts and shadows, answers drawn
// from a scripted curriculum (one right answer in slots 0 to 3, no repeats,
// no filtered words either way below the word level, the bounded redraw on
// thin answer sets), the belt step by frame time, the wrap with its copied
// text and grey state, the refill for a new question, the blinking, the tap
// look-up, the shield choice and a page without the belt's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "General/Math/Math3DRandom.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "tests/ZogKart/GameProcess/Rovadarar/PlayFieldFixture.h"

using curriculum_test::answerSet;
using curriculum_test::subLevel;

namespace {

constexpr fx32 kBeltDt = 68;  // one 60 Hz frame: 70 px/s x 68 = 4760 raw, one pixel

// Letters: right answers from one set, wrong ones in turn from another.
std::string letterLevel(const std::vector<std::string>& right, const std::vector<std::string>& wrong) {
    return subLevel(answerSet("True", 2, right) + answerSet("False", 3, wrong));
}
// Whole words (the word level).
std::string wordLevel(const std::vector<std::string>& right, const std::vector<std::string>& wrong) {
    return subLevel(answerSet("True", 10, right) + answerSet("False", 10, wrong));
}

// The two sets share no letter, so a slot's text alone tells whether it holds the right answer;
// the checks below rely on that.
const std::vector<std::string> kRight = {"a", "c", "e", "g", "i"};
const std::vector<std::string> kWrong = {"b", "d", "f", "h", "j", "k"};

// Each test starts with the play-field page open; start() then builds a fresh curriculum and belt
// on it, so a test may call start() several times with different seeds.
class ConveyorTest : public playfield::PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        openPage(false);
    }
    void TearDown() override {
        // The belt is destroyed before the base fixture's own tear-down, so its destructor, which
        // turns every nut back to enabled and white, runs first.
        belt.reset();
        PlayFieldTest::TearDown();
    }
    // A fresh curriculum and belt, seeded, at the level, after Init.
    Converyor& start(int seed, int level = 1, const std::vector<std::string>& wrong = kWrong) {
        // The old belt goes before the curriculum pointer is replaced, so no belt outlives the
        // curriculum it was given.
        belt.reset();
        // Level 4 gets whole words (cat, dog, sun against the given wrong ones); every other level
        // gets the letter sets.
        curriculum = &garage(
            {{{5, level}, level == 4 ? wordLevel({"cat", "dog", "sun"}, wrong) : letterLevel(kRight, wrong)}}, level);
        // Both random generators are seeded, so one seed reproduces the same draw whichever
        // generator the belt uses.
        std::srand(static_cast<unsigned>(seed));
        Math3D::Random_Seed(seed);
        belt = std::make_unique<Converyor>(lugNuts(), control("belt1"), control("belt2"));
        // The nut count is set before Init, which lays out the nuts and draws the first question.
        belt->SetLugNutsNum(5);
        // Init's printed output is kept so the thin-answer test can look for the "64 draws" trace.
        initOutput = qzk_test::captureStdout([&] { belt->Init(curriculum); });
        return *belt;
    }
    std::string text(int slot) const { return belt->GetLugNut(slot)->GetText(); }
    // The nut's x in the page: its base position plus its frame offset.
    int x(int slot) const { return belt->GetLugNut(slot)->GetPosX() + belt->GetLugNut(slot)->GetCurFrameOffsetX(); }
    int shadowX(int slot) const {
        return belt->GetShadow(slot)->GetPosX() + belt->GetShadow(slot)->GetCurFrameOffsetX();
    }
    // The curriculum's current right answer, compared against nut texts and the rim letters.
    std::string correctNow() {
        std::string out;
        curriculum->getAnswer(out, true);
        return out;
    }
    // Every update gets the same frame time, given in raw fixed-point units with 4096 to one
    // second.
    void run(int updates, fx32 dt = kBeltDt) {
        for (int n = 0; n < updates; ++n) belt->Update(Fixed::fromRaw(dt));
    }
    // The first question and four refills: five right answers fetched.
    void fiveQuestions(int seed) {
        start(seed);
        belt->StartTurn(0);
        for (int q = 0; q < 4; ++q) {
            belt->StartMoveOut();
            // The 400-update cap makes a belt that never finishes moving out fail the assertion
            // instead of looping forever.
            for (int n = 0; n < 400 && belt->GetTurnState() == Converyor::TURN_MOVING_OUT; ++n) run(1);
            ASSERT_EQ(belt->GetTurnState(), Converyor::TURN_TURNING);
        }
    }

    Curriculum* curriculum = nullptr;
    std::unique_ptr<Converyor> belt;
    std::string initOutput;
};

}  // namespace

TEST_F(ConveyorTest, InitPlacesFiveNutsWithTheirShadowsAndTextRectangles) {
    Converyor& c = start(1);
    ASSERT_TRUE(c.IsUsable());
    // Slots step 80 pixels leftwards from 280, so slot 0 spans 280..320 at the right edge and slot
    // 4 spans -40..0, wholly off the left edge.
    const int nutX[] = {280, 200, 120, 40, -40};
    const XGUI::UIRect rects[] = {{20, 3, 32, 31}, {11, 0, 35, 33}, {3, 3, 30, 34}, {1, 1, 34, 33}, {11, 0, 35, 33}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(x(k), nutX[k]) << k;
        EXPECT_EQ(belt->GetLugNut(k)->GetPosY(), playfield::kNutY) << "y stays as in the page";
        // Each shadow sits 3 pixels left of its nut, except slot 3's, which sits 1 pixel right.
        EXPECT_EQ(shadowX(k), k == 3 ? nutX[k] + 1 : nutX[k] - 3) << k;
        EXPECT_EQ(belt->GetLugNut(k)->GetFontRenderRect(), rects[k]) << k;
        EXPECT_EQ(c.GetSlotOrder(k), k);
        EXPECT_EQ(belt->GetLugNut(k)->getState(), XGUI::UIControl::STATE_NORMAL);
    }
    // 70 pixels per second in fixed point: 70 x 4096 raw.
    EXPECT_EQ(c.GetTurnSpeed().raw(), 70 * 4096);
    // Init counts as a finished refill of four; moving out sets the count back to 0.
    EXPECT_EQ(c.GetRefillCount(), 4);
    EXPECT_EQ(c.GetTurnState(), Converyor::TURN_IDLE) << "Init does not start the belt";
    EXPECT_EQ(c.GetFlyControl(), nullptr);
}

TEST_F(ConveyorTest, RightAnswerOnlyInSlotsZeroToThreeAndSlotFourRepeatsSlotZero) {
    std::set<int> correctSlots;
    for (int seed = 1; seed <= 24; ++seed) {
        start(seed);
        const std::string right = correctNow();
        std::set<std::string> texts;
        int rightCount = 0;
        for (int k = 0; k < 4; ++k) {
            texts.insert(text(k));
            if (text(k) == right) {
                ++rightCount;
                correctSlots.insert(k);
            }
        }
        // Four distinct texts across slots 0 to 3 mean the draw never repeats an answer on the
        // visible belt.
        EXPECT_EQ(texts.size(), 4u) << "no equal texts in slots 0 to 3, seed " << seed;
        EXPECT_EQ(rightCount, 1) << "seed " << seed;
        // Slot 4 enters from the left as slot 0 leaves on the right, so it carries slot 0's text;
        // each later wrap copies the next slot's text.
        EXPECT_EQ(text(4), text(0)) << "seed " << seed;
        EXPECT_EQ(belt->GetRimLetters(), right) << "the right answer is collected for the rim";
        EXPECT_TRUE(std::find(kRight.begin(), kRight.end(), right) != kRight.end());
    }
    // Over 24 seeds the right answer must land in each of the four visible slots at least once.
    EXPECT_EQ(correctSlots, (std::set<int>{0, 1, 2, 3})) << "every slot 0 to 3 is drawn over the seeds";
}

TEST_F(ConveyorTest, BelowTheWordLevelADrawSpellingAFilteredWordEitherWayIsRefused) {
    for (bool reversed : {false, true}) {
        for (int seed : {3, 11, 20}) {
            start(seed);
            // The texts up to the last drawn (wrong) slot among 1 to 3.
            const std::string right = correctNow();
            // Only one slot holds the right answer, so stepping back past it at most once finds
            // the last wrong slot.
            int last = 3;
            while (text(last) == right) --last;
            std::string spelt;
            for (int k = 0; k <= last; ++k) spelt += text(k);
            std::string word = spelt;
            if (reversed) std::reverse(word.begin(), word.end());
            qzk_test::Services filter;  // this case's alone
            // The word spelt by this seed's first draw, or that word reversed, is made a filtered
            // word.
            filterWords({word}, filter);
            // With the same seed and no filter the belt would spell the same word again, so a
            // different spelling shows the draw was refused and redrawn.
            start(seed);
            std::string now;
            for (int k = 0; k <= last; ++k) now += text(k);
            EXPECT_NE(now, spelt) << "seed " << seed << " word " << word;
            for (int k = 1; k < 4; ++k) {
                std::string prefix;
                for (int j = 0; j <= k; ++j) prefix += text(j);
                // Prefixes ending on the right answer are skipped because the right answer is
                // kept, not redrawn.
                if (text(k) == right) continue;  // the right answer is not redrawn
                // Each prefix of two to four slots that ends on a wrong slot must not be a
                // filtered word in either direction.
                EXPECT_FALSE(Converyor::checkWALetterForBadWord(prefix)) << prefix;
            }
        }
    }
}

TEST_F(ConveyorTest, FiveRimLettersAreTestedInTheirRotatedFormOnly) {
    fiveQuestions(12);
    const std::string rim = belt->GetRimLetters();
    ASSERT_EQ(rim.size(), 5u);
    EXPECT_EQ(correctNow(), rim.substr(4)) << "unfiltered, the curriculum stays on the last right answer";
    // Read round the rim from the second letter, and that reversed.
    const std::string rotated = rim.substr(1) + rim.substr(0, 1);
    const std::string backwards(rotated.rbegin(), rotated.rend());
    // These two checks keep the three filter cases distinct, so each one tests a different
    // spelling.
    ASSERT_NE(rim, rotated);
    ASSERT_NE(rim, backwards);
    struct Case {
        std::string word;
        bool movesOn;
    } cases[] = {{rotated, true}, {backwards, true}, {rim, false}};
    for (const Case& k : cases) {
        qzk_test::Services filter;  // this case's alone
        filterWords({k.word}, filter);
        fiveQuestions(12);
        // Filtering never changes the five answers shown on the rim. Only the curriculum's current
        // answer moves on, and it does so only when the rotated form or its reverse is filtered.
        EXPECT_EQ(belt->GetRimLetters(), rim) << "the answers shown do not change, " << k.word;
        EXPECT_EQ(correctNow() != rim.substr(4), k.movesOn) << k.word;
    }
}

TEST_F(ConveyorTest, AtTheWordLevelNoFilterAndNoRimLettersButStillNoRepeats) {
    start(5, 4);
    std::string spelt = text(0) + text(1);
    // The filtered words are the first two and the first three texts that seed 5 draws at the word
    // level.
    filterWords({spelt, text(0) + text(1) + text(2)});
    for (int seed : {5, 6, 7}) {
        start(seed, 4);
        EXPECT_EQ(belt->GetRimLetters(), "") << seed;
        std::set<std::string> texts;
        for (int k = 0; k < 4; ++k) texts.insert(text(k));
        EXPECT_EQ(texts.size(), 4u) << seed;
    }
    start(5, 4);
    // The same seed still spells the filtered word, so word-level draws never consult the filter.
    EXPECT_EQ(text(0) + text(1), spelt) << "the filtered words are not consulted";
}

TEST_F(ConveyorTest, ThinAnswerSetsEndTheRedrawAfterSixtyFourDrawsWithATrace) {
    struct Case {
        int level;
        std::vector<std::string> wrong;
    } cases[] = {{1, {"b"}}, {4, {"pen"}}};
    for (const Case& k : cases) {
        Converyor& c = start(9, k.level, k.wrong);
        EXPECT_NE(initOutput.find("64 draws"), std::string::npos) << initOutput;
        EXPECT_TRUE(c.IsUsable());
        int right = 0;
        // Even after the bounded redraw, exactly one visible slot holds the right answer.
        for (int s = 0; s < 4; ++s) right += text(s) == correctNow() ? 1 : 0;
        EXPECT_EQ(right, 1) << k.level;
        // The refill of a new question ends as well.
        c.StartTurn(0);
        c.StartMoveOut();
        std::string out = qzk_test::captureStdout([&] { run(400); });
        EXPECT_EQ(c.GetTurnState(), Converyor::TURN_TURNING) << k.level;
        // Only the letter level's refill is checked for the trace; the word level's output is
        // captured but not checked.
        if (k.level == 1) EXPECT_NE(out.find("64 draws"), std::string::npos) << out;
    }
}

TEST_F(ConveyorTest, BeltMovesWholePixelsOfSpeedTimesFrameTime) {
    struct Case {
        fx32 dt;
        int pixels;
    } cases[] = {{68, 1}, {137, 2}, {58, 0}, {205, 3}};
    for (const Case& k : cases) {
        Converyor& c = start(2);
        // The belt pictures need not start at offset 0, so their movement is measured from the
        // start.
        const int belt1 = control("belt1")->GetCurFrameOffsetX(), belt2 = control("belt2")->GetCurFrameOffsetX();
        c.StartTurn(0);
        run(5, k.dt);
        for (int s = 0; s < 5; ++s) {
            EXPECT_EQ(belt->GetLugNut(s)->GetCurFrameOffsetX(), 5 * k.pixels) << "dt " << k.dt << " slot " << s;
            EXPECT_EQ(belt->GetShadow(s)->GetCurFrameOffsetX(), 5 * k.pixels) << "dt " << k.dt;
        }
        EXPECT_EQ(control("belt1")->GetCurFrameOffsetX() - belt1, 5 * k.pixels);
        EXPECT_EQ(control("belt2")->GetCurFrameOffsetX() - belt2, 5 * k.pixels);
    }
}

TEST_F(ConveyorTest, StartTurnOnlyForTheFirstQuestionAndWithTheBeltCue) {
    Converyor& c = start(2);
    // Any question index but 0 leaves the belt idle and plays no belt cue.
    c.StartTurn(1);
    tick(0);
    EXPECT_EQ(c.GetTurnState(), Converyor::TURN_IDLE);
    EXPECT_EQ(startedCount(playfield::kBeltSound), 0);
    run(3);
    // The idle belt ignores updates, so slot 0 stays at 280.
    EXPECT_EQ(x(0), 280) << "an idle belt stands";
    c.StartTurn(0);
    tick(0);
    EXPECT_EQ(c.GetTurnState(), Converyor::TURN_TURNING);
    EXPECT_EQ(startedCount(playfield::kBeltSound), 1);
}

TEST_F(ConveyorTest, ABeltPictureRunPast319IsPutBack) {
    Converyor& c = start(2);
    c.StartTurn(0);
    // One pixel per update: after 319 updates the picture offset has reached 319.
    run(319);
    EXPECT_EQ(control("belt1")->GetCurFrameOffsetX(), 319);
    run(1);
    // The 320th pixel puts both pictures back to offset 0, so offsets stay within 0..319.
    EXPECT_EQ(control("belt1")->GetCurFrameOffsetX(), 0);
    EXPECT_EQ(control("belt2")->GetCurFrameOffsetX(), 0);
}

TEST_F(ConveyorTest, ANutLeavingOnTheRightReentersLeftOfTheLeftmostWithItsNeighboursTextAndGreyState) {
    Converyor& c = start(4);
    c.StartTurn(0);
    const std::string second = text(1), third = text(2);
    // Slot 1 is greyed so the wrap that copies its text must also copy its grey state.
    c.grayOutWrongLugnut(belt->GetLugNut(1));
    // Slot 0 (280..320) lies wholly outside once it has moved 40 pixels.
    run(39);
    EXPECT_EQ(c.GetSlotOrder(0), 0);
    run(1);
    EXPECT_EQ(c.GetSlotOrder(0), 1);
    EXPECT_EQ(c.GetSlotOrder(4), 0) << "the wrapped slot is now the leftmost";
    // The leftmost nut (slot 4, -40) has moved to 0; the wrapped one sits 80 left of it.
    EXPECT_EQ(x(4), 0);
    EXPECT_EQ(x(0), -80);
    EXPECT_EQ(belt->GetLugNut(0)->GetCurFrameOffsetX(), 0);
    // The wrapped shadow keeps slot 0's own offset, 3 pixels left of its nut.
    EXPECT_EQ(shadowX(0), -83);
    EXPECT_EQ(text(0), second);
    EXPECT_FALSE(belt->GetLugNut(0)->isEnabled()) << "the grey state is copied";
    EXPECT_EQ(belt->GetLugNut(0)->GetImageData(0).tint, 0x00CCC9FFu);
    EXPECT_EQ(belt->GetLugNut(0)->textColor().normal, 0xCCCCCCCCu);
    // The next wrap copies the white slot 2.
    run(80);
    EXPECT_EQ(c.GetSlotOrder(4), 1);
    EXPECT_EQ(text(1), third);
    EXPECT_TRUE(belt->GetLugNut(1)->isEnabled());
    EXPECT_EQ(belt->GetLugNut(1)->GetImageData(0).tint, 0xFFFFFFFFu);
    EXPECT_EQ(x(1), x(0) - 80);
}

TEST_F(ConveyorTest, MovingOutRefillsFourNutsOneRightAllWhiteThenTurnsOn) {
    Converyor& c = start(6);
    c.StartTurn(0);
    // All five nuts are greyed, so every refilled nut must come back white on its own.
    for (int k = 0; k < 5; ++k) c.grayOutWrongLugnut(belt->GetLugNut(k));
    // std::rand is reseeded just before moving out, so the refill's draw is fixed.
    std::srand(77);
    c.StartMoveOut();
    EXPECT_EQ(c.GetTurnState(), Converyor::TURN_MOVING_OUT);
    EXPECT_EQ(c.GetRefillCount(), 0);
    // The answer position is the refill, counted from 0, that receives the right answer.
    const int answerPosition = c.GetAnswerPosition();
    EXPECT_GE(answerPosition, 0);
    EXPECT_LE(answerPosition, 3);
    const std::string right = correctNow();
    const std::string rimBefore = belt->GetRimLetters();
    std::vector<int> refilled;
    for (int n = 0; n < 400 && c.GetTurnState() == Converyor::TURN_MOVING_OUT; ++n) {
        // Belt position 0 is the rightmost nut. When that slot becomes position 4 after an update,
        // it has wrapped and been refilled.
        const int leading = c.GetSlotOrder(0);
        run(1);
        if (c.GetSlotOrder(4) == leading) refilled.push_back(leading);
    }
    ASSERT_EQ(refilled.size(), 4u);
    EXPECT_EQ(c.GetTurnState(), Converyor::TURN_TURNING);
    std::set<std::string> texts;
    int rightCount = 0;
    for (size_t i = 0; i < refilled.size(); ++i) {
        XGUI::UIImageButton* nut = belt->GetLugNut(refilled[i]);
        texts.insert(nut->GetText());
        EXPECT_TRUE(nut->isEnabled());
        EXPECT_EQ(nut->GetImageData(0).tint, 0xFFFFFFFFu);
        EXPECT_EQ(nut->textColor().normal, 0xFFFFFFFFu);
        if (nut->GetText() == right) {
            ++rightCount;
            // The i-th refilled nut holds the right answer exactly when i equals the drawn answer
            // position.
            EXPECT_EQ(static_cast<int>(i), answerPosition) << "the right answer goes in at the drawn refill";
        }
    }
    EXPECT_EQ(rightCount, 1);
    EXPECT_EQ(texts.size(), 4u) << "the refilled nuts repeat none of each other";
    // Each refill appends the new right answer to the rim letters.
    EXPECT_EQ(belt->GetRimLetters(), rimBefore + right);
    // The fifth nut keeps its old text and grey state until it wraps.
    const int fifth = c.GetSlotOrder(0);
    EXPECT_FALSE(belt->GetLugNut(fifth)->isEnabled());
}

TEST_F(ConveyorTest, TappedNutsAreFoundInSlotOrderAndOnlyWhenEnabled) {
    Converyor& c = start(2);
    EXPECT_EQ(c.GetClickedLugNut(), nullptr);
    belt->GetLugNut(3)->OnClick();
    belt->GetLugNut(1)->OnClick();
    // Both taps are recorded; the search runs in belt order from the right, so slot 1 (at 200)
    // comes before slot 3 (at 40).
    EXPECT_EQ(c.GetClickedLugNut(), belt->GetLugNut(1));
    c.grayOutWrongLugnut(belt->GetLugNut(1));
    // Greying slot 1 makes the search pass over it, and slot 3's earlier tap is still recorded.
    EXPECT_EQ(c.GetClickedLugNut(), belt->GetLugNut(3));
}

TEST_F(ConveyorTest, BlinkingHidesAndShowsEveryNutForThreeSecondsThenTheBeltTurns) {
    Converyor& c = start(2);
    c.sparkAllLugnut();
    EXPECT_TRUE(c.isLugnutSparking());
    // Visibility flips every half second (2048 raw), starting shown: 2720 raw falls in the hidden
    // half from 2048 to 4096.
    run(40);  // 2720 raw: in the second half second, hidden
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(belt->GetLugNut(k)->isVisible()) << k;
        EXPECT_FALSE(belt->GetShadow(k)->isVisible()) << k;
    }
    EXPECT_EQ(x(0), 280) << "the belt stands while the nuts blink";
    run(30);  // 4760 raw: shown again
    EXPECT_TRUE(belt->GetLugNut(0)->isVisible());
    // 3.0 s = 12288 raw is passed in update 181 (181 x 68 = 12308).
    run(110);
    EXPECT_TRUE(c.isLugnutSparking());
    run(1);
    EXPECT_FALSE(c.isLugnutSparking());
    // When the blinking ends, the belt starts turning and every nut is back in its normal state.
    EXPECT_EQ(c.GetTurnState(), Converyor::TURN_TURNING);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(belt->GetLugNut(k)->getState(), XGUI::UIControl::STATE_NORMAL) << k;
    run(1);
    // The belt moves only after the blinking, so the next update puts slot 0 at 281.
    EXPECT_EQ(x(0), 281);
    // The blinkers were rewound: the next question's blinking lasts 3 s again.
    c.sparkAllLugnut();
    // 180 updates are 12240 raw, still under 12288, so the blinking lasts its full 3 s again.
    run(180);
    EXPECT_TRUE(c.isLugnutSparking());
    run(1);
    EXPECT_FALSE(c.isLugnutSparking());
}

TEST_F(ConveyorTest, PauseFreezesTheBeltAndStopsItsCueUnpauseStartsItAgain) {
    Converyor& c = start(2);
    c.StartTurn(0);
    run(3);
    c.PauseTurn();
    tick(0);
    // Pausing stops the belt cue once.
    EXPECT_EQ(Platform::Audio::events(Platform::Audio::Op::Stop).size(), 1u);
    run(10);
    // The three updates before the pause moved slot 0 to 283; the ten paused updates move nothing.
    EXPECT_EQ(x(0), 283);
    c.UnPause();
    tick(0);
    // Unpausing starts the cue a second time, and the next update moves the belt on by one pixel.
    EXPECT_EQ(startedCount(playfield::kBeltSound), 2);
    run(1);
    EXPECT_EQ(x(0), 284);
}

TEST_F(ConveyorTest, TheVisibleRightAnswerAndItsShadow) {
    Converyor& c = start(8);
    const std::string right = correctNow();
    XGUI::UIControl* nut = c.GetCorrectAnswerVisible();
    ASSERT_NE(nut, nullptr);
    EXPECT_EQ(static_cast<XGUI::UIImageButton*>(nut)->GetText(), right);
    int slot = 0;
    while (belt->GetLugNut(slot) != nut) ++slot;
    // The shadow returned belongs to the same slot as the visible right answer.
    EXPECT_EQ(c.GetCorrectAnswerShadow(), belt->GetShadow(slot));
    EXPECT_EQ(c.GetCorrectAnswer(), right);
}

TEST_F(ConveyorTest, TheShownAnswerSearchEndsTheRightRunOnlyForWrongNutsBeforeItAndSkipsNutsPartlyOff) {
    // Seeds whose right answer sits in slot 0 and in slot 3.
    int seedAt[4] = {0, 0, 0, 0};
    // Seeds 1 to 40 are searched until one puts the right answer in slot 0 and one puts it in slot
    // 3.
    for (int seed = 1; seed <= 40 && (seedAt[0] == 0 || seedAt[3] == 0); ++seed) {
        start(seed);
        for (int k = 0; k < 4; ++k)
            if (text(k) == correctNow() && seedAt[k] == 0) seedAt[k] = seed;
    }
    ASSERT_NE(seedAt[0], 0);
    ASSERT_NE(seedAt[3], 0);
    struct Case {
        int slot;
        int32_t runAfter;
    } cases[] = {{0, 3}, {3, 0}};
    for (const Case& k : cases) {
        start(seedAt[k.slot]);
        // The player statistic is written through a reference, so the belt reads 3 and the test
        // sees any change. Inside this loop the name hides the fixture's run(); the run(1) below
        // calls the method.
        int32_t& run = rec<PlayerStatistic>().value<int32_t>(PlayerStatistic::CURRENT_CA_RUN);
        run = 3;
        // The search also updates the statistic. With slot 0 right it meets no wrong nut first and
        // keeps the run at 3; with slot 3 right it meets the wrong nuts in slots 0 to 2 first and
        // sets the run to 0.
        EXPECT_EQ(belt->GetCorrectAnswerVisible(), belt->GetLugNut(k.slot));
        EXPECT_EQ(run, k.runAfter) << "right answer in slot " << k.slot;
    }
    // One pixel on, slot 0 reaches past the right edge and its copy in slot 4
    // is still partly off on the left: no right answer is wholly shown.
    start(seedAt[0]);
    belt->StartTurn(0);
    run(1);
    EXPECT_EQ(belt->GetCorrectAnswerVisible(), nullptr);
    EXPECT_EQ(belt->GetCorrectAnswerShadow(), nullptr);
}

TEST_F(ConveyorTest, ShadowsSinkAndTheFlyingNutHidesWithItsShadow) {
    Converyor& c = start(2);
    XGUI::UIImageButton* nut = belt->GetLugNut(2);
    c.adjustShadow(nut, false);
    // Passing false halves the shadow: 2048 raw is a scale of 0.5 on both axes.
    EXPECT_EQ(belt->GetShadow(2)->GetCurFrame().scaleX.raw(), 2048);
    EXPECT_EQ(belt->GetShadow(2)->GetCurFrame().scaleY.raw(), 2048);
    c.adjustShadow(nut, true);
    // Passing true brings it back to a scale of 1.0, or 4096 raw.
    EXPECT_EQ(belt->GetShadow(2)->GetCurFrame().scaleX.raw(), 4096);
    c.SetFlyControl(nut);
    c.HideFlyControl();
    // Hiding the flying nut also hides its own shadow, and no other shadow.
    EXPECT_FALSE(nut->isVisible());
    EXPECT_FALSE(belt->GetShadow(2)->isVisible());
    EXPECT_TRUE(belt->GetShadow(1)->isVisible());
}

TEST_F(ConveyorTest, TheJellyfishShieldsAShownEnabledNutOfBeltPositionsTwoToFour) {
    std::set<XGUI::UIControl*> chosen;
    for (int seed = 1; seed <= 12; ++seed) {
        Converyor& c = start(seed);
        // The generator is reseeded after start(), so the shield's choice depends only on the
        // seed.
        Math3D::Random_Seed(seed);
        // Slot 4 (-40..0) is off the screen; slots 2 and 3 are on it.
        XGUI::UIControl* target = c.GenerateShieldControl();
        // Slots 0 and 1 are never chosen, and slot 4 is off the page, so only slots 2 and 3
        // qualify here.
        EXPECT_TRUE(target == belt->GetLugNut(2) || target == belt->GetLugNut(3)) << seed;
        chosen.insert(target);
    }
    // Over the 12 seeds both candidates are chosen, so the pick is random, not fixed.
    EXPECT_EQ(chosen.size(), 2u);
    Converyor& c = start(1);
    c.grayOutWrongLugnut(belt->GetLugNut(2));
    // With slot 2 grey, only slot 3 remains, and every try returns it.
    for (int n = 0; n < 5; ++n) EXPECT_EQ(c.GenerateShieldControl(), belt->GetLugNut(3));
    c.SetFlyControl(belt->GetLugNut(3));
    c.HideFlyControl();
    // Slot 3 hidden as the flying nut and slot 2 grey leave no candidate.
    EXPECT_EQ(c.GenerateShieldControl(), nullptr) << "none suits";
    // Moving on 40 pixels brings slot 4 onto the screen.
    c.StartTurn(0);
    run(1);
    // After the belt has moved, slot 4 is the one candidate left.
    EXPECT_EQ(c.GenerateShieldControl(), belt->GetLugNut(4));
}

TEST_F(ConveyorTest, DeletingTheBeltLeavesEveryNutEnabledAndWhite) {
    Converyor& c = start(2);
    c.grayOutWrongLugnut(belt->GetLugNut(0));
    c.grayOutWrongLugnut(belt->GetLugNut(3));
    // The nut pointer is taken before the reset, because GetLugNut needs the belt.
    XGUI::UIImageButton* nut = belt->GetLugNut(3);
    belt.reset();
    // Destruction re-enables the greyed nuts and restores their white tint and text colour.
    EXPECT_TRUE(nut->isEnabled());
    EXPECT_EQ(nut->GetImageData(0).tint, 0xFFFFFFFFu);
    EXPECT_EQ(nut->textColor().focus, 0xFFFFFFFFu);
}

TEST_F(ConveyorTest, MissingControlsLeaveTheBeltInert) {
    // The curriculum comes from the manager, so every page case below uses the same one.
    garage({{{5, 1}, letterLevel(kRight, kWrong)}});
    Curriculum* c = manager().GetCurriculum(GADGET_GARAGE);
    struct Case {
        const char* what;
        std::string page;
    } cases[] = {
        {"no LugNuts", R"(<Image Name="belt1" Id="0" x="0" y="0" Width="10" Height="10" NormalBackground=""/>)"},
        {"three children",
         R"(<Grid Name="LugNuts" Id="0" x="0" y="0" Width="320" Height="240">)"
         R"(<Image Name="s0" Id="0" ParentId="0" x="0" y="190" Width="40" Height="36" NormalBackground=""/>)"
         R"(<ImageButton Name="n0" Id="1" ParentId="0" x="0" y="190" Width="40" Height="36" NormalBackground="" Content=""/>)"
         R"(<Image Name="s1" Id="2" ParentId="0" x="0" y="190" Width="40" Height="36" NormalBackground=""/>)"
         R"(</Grid>)"},
    };
    for (const Case& k : cases) {
        // The first page has no LugNuts grid; the second has one with only three children, too few
        // for five nuts and their shadows.
        openPage(false, k.page);
        Converyor bare(lugNuts(), control("belt1"), control("belt2"));
        const std::string out = qzk_test::captureStdout([&] { bare.Init(c); });
        // Init prints a message that names LugNuts and leaves the belt unusable.
        EXPECT_NE(out.find("LugNuts"), std::string::npos) << k.what << ": " << out;
        EXPECT_FALSE(bare.IsUsable()) << k.what;
        // Every later call on an unusable belt does nothing, and every lookup returns null.
        bare.sparkAllLugnut();
        bare.StartTurn(0);
        for (int n = 0; n < 50; ++n) bare.Update(Fixed::fromRaw(kBeltDt));
        bare.StartMoveOut();
        bare.Turn(Fixed::fromRaw(kBeltDt));
        EXPECT_EQ(bare.GetClickedLugNut(), nullptr);
        EXPECT_EQ(bare.GetCorrectAnswerVisible(), nullptr);
        EXPECT_EQ(bare.GenerateShieldControl(), nullptr);
        bare.PauseTurn();
        bare.UnPause();
    }
    // Without the belt pictures the nuts still turn.
    openPage(false, playfield::playFieldPage());
    // The belt pictures may be null; only the nuts are needed.
    Converyor noBelts(lugNuts(), nullptr, nullptr);
    qzk_test::captureStdout([&] { noBelts.Init(c); });
    EXPECT_TRUE(noBelts.IsUsable());
    noBelts.StartTurn(0);
    noBelts.Update(Fixed::fromRaw(kBeltDt));
    // One 68-raw update moves the nut one pixel, as with the pictures present.
    EXPECT_EQ(noBelts.GetLugNut(0)->GetCurFrameOffsetX(), 1);
}
