// The tire rim: turns of a fixed number of updates landing exactly on the
// target, the letters carried round the rim centre (against a double
// rotation), hidden letters left alone, the drill of a letter, letter
// indices past 4, and a page without the rim's controls.
#include <gtest/gtest.h>

#include <cmath>

#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/TireRim.h"
#include "tests/ZogKart/GameProcess/Rovadarar/PlayFieldFixture.h"

namespace {

// Gives each test a rim built over the page's letter-spaces container, with a lug-nut radius of 72
// and a fresh ReInit; TearDown drops the rim before the base fixture's own TearDown, since the rim
// was handed that fixture's container.
class TireRimTest : public playfield::PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        openPage(false);
        rim = std::make_unique<TireRim>(spaces());
        rim->SetLugNutRadius(72);
        rim->ReInit();
    }
    void TearDown() override {
        rim.reset();
        PlayFieldTest::TearDown();
    }
    // Updates the rim until its turn has just finished; the number of updates.
    int runTurn(int limit) {
        // Counts updates from 1, each 68 raw (about a 60th of a second in the 4096-per-unit Fixed
        // format); returns -1 if the turn has not finished within limit, so a stuck turn fails the
        // comparison instead of looping for ever.
        for (int n = 1; n <= limit; ++n) {
            rim->Update(Fixed::fromRaw(68));
            if (rim->IsTurnJustFinish()) return n;
        }
        return -1;
    }
    std::unique_ptr<TireRim> rim;
};

// Raw units of one degree, as angles are Fixed degrees: 60 degrees is 245760 raw and -72 degrees
// is -294912 raw.
constexpr int32_t kDeg = 4096;

}  // namespace

TEST_F(TireRimTest, LettersStartHiddenLooseAndAtTheTopSpace) {
    EXPECT_TRUE(rim->IsUsable());
    // The top space: centre x 160, top 54 minus half a letter's height (24).
    EXPECT_EQ(rim->GetIndicatePosition(), Math3D::vec2(Fixed(160), Fixed(42)));
    for (int k = 0; k < 5; ++k) {
        XGUI::UIStatic* letter = rim->GetLetter(k);
        EXPECT_FALSE(letter->isVisible()) << k;
        // Every letter starts tilted at 60 degrees, the loose pose that a drill later brings down
        // to 0.
        EXPECT_EQ(letter->GetCurFrame().angle.raw(), 60 * kDeg) << k;
        EXPECT_EQ(letter->getBoundingBox().left, 150) << k;
        EXPECT_EQ(letter->getBoundingBox().top, 42) << k;
        EXPECT_EQ(letter->getFontId(), 1u) << k;
    }
}

TEST_F(TireRimTest, OneSpaceTurnStepsThirtyTimesAndLandsExactlyInTheThirtyFirstUpdate) {
    // Only letter 0 is shown, so the later checks can compare a turned letter with one left
    // hidden.
    rim->OnAnswerCorrect(0, "a");
    rim->StartTurn(Fixed(30), Fixed(-72));
    // -72 degrees / 30 = -2.4 degrees = -9830.4 raw, truncated.
    EXPECT_EQ(rim->GetStep().raw(), -9830);
    for (int n = 1; n <= 30; ++n) {
        rim->Update(Fixed::fromRaw(68));
        ASSERT_EQ(rim->GetRimState(), TireRim::RIM_TURNING) << n;
        EXPECT_EQ(rim->GetCurrentAngle().raw(), -9830 * n) << n;
    }
    // Thirty steps reach -9830 x 30 = -294900; this update lands on the target -294912, taking up
    // the 12 raw lost to truncating each step.
    rim->Update(Fixed::fromRaw(68));
    EXPECT_TRUE(rim->IsTurnJustFinish());
    EXPECT_EQ(rim->GetCurrentAngle().raw(), -294912);
    EXPECT_EQ(spaces()->GetControl(0)->GetCurFrame().angle.raw(), -294912) << "the rim picture";
    EXPECT_EQ(rim->GetLetterAngle(0).raw(), -294912) << "the shown letter went all the way";
    EXPECT_EQ(rim->GetLetterAngle(1).raw(), 0) << "a hidden letter is not turned";
    rim->Update(Fixed::fromRaw(68));
    EXPECT_EQ(rim->GetRimState(), TireRim::RIM_IDLE) << "just finished for one update only";
}

// A negative turn needs one more update than its step count to land; a positive angle lands in the
// very first update, yet each case still ends exactly on degrees x 4096 (for example 72 gives
// 294912).
TEST_F(TireRimTest, FullSpinOverOneHundredFiftyUpdatesLandsInTheNextAndAPositiveTurnEndsAtOnce) {
    struct Case {
        int updates, degrees, expected;
    } cases[] = {{150, -360, 151}, {30, -72, 31}, {30, 72, 1}, {10, 360, 1}};
    for (const Case& c : cases) {
        // ReInit puts the angle back to 0 between cases; otherwise each expected end angle would
        // add to the one before.
        rim->ReInit();
        rim->StartTurn(Fixed(c.updates), Fixed(c.degrees));
        EXPECT_EQ(runTurn(400), c.expected) << c.degrees << " over " << c.updates;
        EXPECT_EQ(rim->GetCurrentAngle().raw(), c.degrees * kDeg) << c.degrees;
    }
}

TEST_F(TireRimTest, ShownLetterTurnsAboutTheRimCentreAndResetAngleBringsItBack) {
    rim->OnAnswerCorrect(0, "a");
    const XGUI::UIRenderObject before = rim->GetLetter(0)->getRenderObject();
    rim->StartTurn(Fixed(30), Fixed(-72));
    ASSERT_EQ(runTurn(40), 31);
    // Reference: the corners turned by -72 degrees about the rim picture's
    // centre (100 + 120 / 2, 0 + 120 / 2) in double precision.
    const double a = -72.0 * M_PI / 180.0, cx = 160.0, cy = 60.0;
    const XGUI::UIRenderObject& q = rim->GetLetter(0)->getRenderObject();
    const int32_t bx[] = {before.x0, before.x1, before.x2, before.x3},
                  by[] = {before.y0, before.y1, before.y2, before.y3};
    const int32_t ax[] = {q.x0, q.x1, q.x2, q.x3}, ay[] = {q.y0, q.y1, q.y2, q.y3};
    for (int i = 0; i < 4; ++i) {
        const double dx = bx[i] / 4096.0 - cx, dy = by[i] / 4096.0 - cy;
        EXPECT_NEAR(ax[i] / 4096.0, cx + dx * std::cos(a) - dy * std::sin(a), 0.25) << "corner " << i;
        EXPECT_NEAR(ay[i] / 4096.0, cy + dx * std::sin(a) + dy * std::cos(a), 0.25) << "corner " << i;
    }
    // ResetAngle sets every letter's carried angle to 0 and its own tilt back to 60 degrees, not
    // only for the letter that was shown.
    rim->ResetAngle();
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(rim->GetLetterAngle(k).raw(), 0) << k;
        EXPECT_EQ(rim->GetLetter(k)->GetCurFrame().angle.raw(), 60 * kDeg) << k;
    }
    // Back at the top and loose: the same quad as the letter that never turned.
    EXPECT_EQ(rim->GetLetter(0)->getRenderObject(), rim->GetLetter(1)->getRenderObject());
    EXPECT_NE(rim->GetLetter(0)->getRenderObject(), before) << "loose, at 60 degrees";
}

TEST_F(TireRimTest, IndicesPastFourWrapToTheLetterModuloFive) {
    // Index 7 goes to letter 7 mod 5 = 2, which also becomes the last letter index that HideLetter
    // acts on.
    rim->OnAnswerCorrect(7, "q");
    EXPECT_EQ(rim->GetLastLetterIndex(), 2);
    EXPECT_TRUE(rim->GetLetter(2)->isVisible());
    EXPECT_EQ(rim->GetLetter(2)->GetText(), "q");
    for (int k : {0, 1, 3, 4}) EXPECT_FALSE(rim->GetLetter(k)->isVisible()) << k;
    // The drill's letter index wraps the same way as the answer's index did.
    rim->StartDrill(Fixed::fromRaw(819), 12);
    rim->Update(Fixed::fromRaw(68));
    EXPECT_LT(rim->GetLetter(2)->GetCurFrame().angle.raw(), 60 * kDeg) << "letter 12 mod 5 = 2 is drilled";
    EXPECT_EQ(rim->GetLetter(0)->GetCurFrame().angle.raw(), 60 * kDeg);
    // HideLetter clears and hides the last answered letter, here letter 2.
    rim->HideLetter();
    EXPECT_FALSE(rim->GetLetter(2)->isVisible());
    EXPECT_EQ(rim->GetLetter(2)->GetText(), "");
}

// After 12 updates 816 raw have passed, under the drill time of 819, leaving about 60 - 60 x 816 /
// 819 ≈ 0.22 degrees; the 13th update reaches 884 raw, so the drill ends with the angle set to
// exactly 0.
TEST_F(TireRimTest, DrillFromSixtyDegreesEndsAtZeroInTheThirteenthUpdate) {
    rim->OnAnswerCorrect(0, "a");
    const Fixed drillTime = Fixed::fromRaw(819);  // 0.2 s
    rim->StartDrill(drillTime, 0);
    for (int n = 1; n <= 12; ++n) {
        rim->Update(Fixed::fromRaw(68));
        ASSERT_EQ(rim->GetRimState(), TireRim::RIM_DRILLING) << n;
        // 60 - 60 x elapsed / 0.2 s, in double; the code rounds a product and truncates.
        const double expected = 60.0 - 60.0 * (68.0 * n) / 819.0;
        // The tolerance of 2 raw covers the rounding and truncation in the code's product.
        EXPECT_NEAR(rim->GetLetter(0)->GetCurFrame().angle.raw() / 4096.0, expected, 2.0 / 4096) << n;
    }
    rim->Update(Fixed::fromRaw(68));
    EXPECT_EQ(rim->GetRimState(), TireRim::RIM_IDLE);
    EXPECT_EQ(rim->GetLetter(0)->GetCurFrame().angle.raw(), 0);
}

TEST_F(TireRimTest, DrillReplacesATurnInProgress) {
    // No letter is shown here, so the drill of letter 1 only changes the rim's state and leaves
    // the turn's angle where it stopped.
    rim->StartTurn(Fixed(30), Fixed(-72));
    for (int n = 0; n < 5; ++n) rim->Update(Fixed::fromRaw(68));
    rim->StartDrill(Fixed::fromRaw(819), 1);
    EXPECT_EQ(rim->GetRimState(), TireRim::RIM_DRILLING);
    // Five steps of -9830 give -49150.
    EXPECT_EQ(rim->GetCurrentAngle().raw(), -9830 * 5) << "the turn stops where it is";
}

// With no container the rim keeps its own state: a turn of -10 degrees over 2 updates still lands
// on -40960 raw on the third update, while drills and letters do nothing.
TEST_F(TireRimTest, WithoutTheContainerEveryOperationIsHarmless) {
    TireRim bare(nullptr);
    EXPECT_FALSE(bare.IsUsable());
    bare.ReInit();
    bare.OnAnswerCorrect(3, "x");
    bare.StartDrill(Fixed::fromRaw(819), 3);
    for (int n = 0; n < 20; ++n) bare.Update(Fixed::fromRaw(68));
    EXPECT_EQ(bare.GetRimState(), TireRim::RIM_IDLE);
    bare.StartTurn(Fixed(2), Fixed(-10));
    for (int n = 0; n < 3; ++n) bare.Update(Fixed::fromRaw(68));
    EXPECT_EQ(bare.GetCurrentAngle().raw(), -10 * kDeg);
    bare.ResetAngle();
    bare.HideLetter();
    // With no container the indicated position is the bare top 54, not the 42 found with the
    // page's letters.
    EXPECT_EQ(bare.GetIndicatePosition(), Math3D::vec2(Fixed(160), Fixed(54)));
}

TEST_F(TireRimTest, APageWhoseRimLacksALetterKeepsItsControlsStill) {
    // The fixture's rim is released before openPage replaces the page whose container that rim was
    // given.
    rim.reset();
    // The grid has the rim picture and a single letter, l0, so the rim cannot find all five of its
    // letters.
    openPage(false,
             R"(<Grid Name="LugNutSpaces" Id="0" x="0" y="0" Width="320" Height="240">)"
             R"(<Image Name="rim" Id="0" ParentId="0" x="100" y="0" Width="120" Height="120" NormalBackground=""/>)"
             R"(<Label Name="l0" Id="1" ParentId="0" x="0" y="0" Width="20" Height="24" Content=""/>)"
             R"(</Grid>)");
    XGUI::UIControl* rimPicture = spaces()->GetControl(0);
    XGUI::UIControl* letter = spaces()->GetControl(1);
    TireRim bare(spaces());
    EXPECT_FALSE(bare.IsUsable());
    bare.ReInit();
    bare.OnAnswerCorrect(0, "x");
    bare.StartTurn(Fixed(2), Fixed(-10));
    for (int n = 0; n < 5; ++n) bare.Update(Fixed::fromRaw(68));
    EXPECT_EQ(bare.GetCurrentAngle().raw(), -10 * kDeg) << "the turn still counts";
    // Only the rim's own angle counts the turn; the rim picture keeps the angle it had on the
    // page.
    EXPECT_EQ(rimPicture->GetCurFrame().angle.raw(), 0) << "but moves no control";
    EXPECT_TRUE(letter->isVisible()) << "the letter is left as the page made it";
}
