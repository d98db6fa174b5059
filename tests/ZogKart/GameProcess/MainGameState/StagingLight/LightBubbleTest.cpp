// The light bubbles and the answered letters on a real page packed with the
// archive tool: the circle's centre, which states answer a tap, the looks of
// a right and a wrong answer (pictures, blinking, the wrong sign read back
// from the screen until the tower is hidden), the answered letters' colours
// and a container with fewer labels; bubbles without their controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightCAChars.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/WASignalAnimation.h"
#include "tests/ZogKart/GameProcess/MainGameState/StagingLight/WidgetFixture.h"

namespace {

using qzk_test::kBlack;
using qzk_test::pixelAt;
using qzk_test::Rgba;
using qzk_test::screenShot;
using slfix::kFrame;
using slfix::sameColour;
using XGUI::UIControl;
using XGUI::UIImage;
using XGUI::UIPoint;
using XGUI::UIStatic;

// Two bubbles over one another: circle1 (100, 50)-(140, 90), circle2
// (100, 50)-(141, 91);
// the answered letters' container with three labels.
const char kPage[] = R"(<Page>
  <Image Name="circle1" Id="0" x="100" y="50" Width="40" Height="40" NormalBackground="grey"/>
  <Image Name="light1" Id="1" x="104" y="54" Width="32" Height="32" NormalBackground="grey"/>
  <Label Name="char1" Id="2" x="110" y="60" Width="20" Height="20" Content="q"/>
  <Image Name="circle2" Id="3" x="100" y="50" Width="41" Height="41" NormalBackground="grey"/>
  <Image Name="light2" Id="4" x="104" y="104" Width="32" Height="32" NormalBackground="grey"/>
  <Label Name="char2" Id="5" x="110" y="110" Width="20" Height="20" Content=""/>
  <Grid Name="cachars" Id="6" x="0" y="200" Width="120" Height="20">
    <Label Name="ca0" Id="0" ParentId="6" x="0" y="0" Width="20" Height="20" Content=""/>
    <Label Name="ca1" Id="1" ParentId="6" x="30" y="0" Width="20" Height="20" Content=""/>
    <Label Name="ca2" Id="2" ParentId="6" x="60" y="0" Width="20" Height="20" Content=""/>
  </Grid>
</Page>)";

class LightBubbleTest : public slfix::WidgetTest {
protected:
    void SetUp() override {
        slfix::WidgetTest::SetUp();
        ui.picture("grey", picfix::solidTga(4, 4, Rgba{128, 128, 128, 255}));
        for (const char* name : {"staging_light_launch_color3", "staging_light_lighten", "staging_light_launch_color6"})
            putPicture(name, 8, 8, Rgba{200, 200, 200, 255});
        ui.page("bubbles.xml", kPage);
        allPictures();
        page = std::make_unique<XGUI::UIDialog>();
        ASSERT_TRUE(page->Load("bubbles.xml"));
    }
    void TearDown() override {
        page.reset();
        slfix::WidgetTest::TearDown();
    }
    template <class T>
    T* control(const char* name) {
        return dynamic_cast<T*>(page->GetControl(name));
    }
    std::unique_ptr<LightBubble> bubble(int slot) {
        const std::string n = std::to_string(slot);
        return std::make_unique<LightBubble>(control<UIImage>(("circle" + n).c_str()),
                                             control<UIImage>(("light" + n).c_str()),
                                             control<UIStatic>(("char" + n).c_str()));
    }
    // Whether the wrong sign (16 x 12) shows at the circle's centre.
    static bool signShown(const LightBubble& b, int x, int y) {
        const std::vector<Rgba> shot = screenShot([&] { b.Render(); });
        return sameColour(pixelAt(shot, x, y), slfix::kSign);
    }

    std::unique_ptr<XGUI::UIDialog> page;
};

// Expected centres from the boxes: x gives 120 for a width of 40 and 121 for 41, while y gives 69
// for a height of 40 and 70 for 41, so the two axes do not round the same way.
TEST_F(LightBubbleTest, CircleCentreRoundsTheBoxHalves) {
    EXPECT_EQ(bubble(1)->GetCircleCenterPos(), (UIPoint{120, 69}));
    EXPECT_EQ(bubble(2)->GetCircleCenterPos(), (UIPoint{121, 70}));
}

// Traces a bubble from construction to after the reveal. Its letter starts hidden and taps are
// refused until StartShowChar shows the letter and sets the colour3 light picture. Disable alone
// makes it invalid, and the later ShowCA and Show leave it enabled but still unanswerable.
TEST_F(LightBubbleTest, BuiltHiddenAndAnswerableOnlyWhileItsLetterIsUp) {
    auto b = bubble(1);
    auto* letter = control<UIStatic>("char1");
    const UIPoint inside{120, 70}, outside{150, 70};
    EXPECT_EQ(letter->getState(), UIControl::STATE_HIDDEN);
    EXPECT_FALSE(b->IsValid());
    EXPECT_FALSE(b->IsClick(inside));
    b->setText('k');
    EXPECT_EQ(b->getText(), "k");
    b->StartShowChar();
    EXPECT_EQ(letter->getState(), UIControl::STATE_NORMAL);
    EXPECT_EQ(control<UIImage>("light1")->GetImageData().path(),
              "UITextureOutOfPage/staging_light/staging_light_launch_color3");
    EXPECT_TRUE(b->IsValid());
    EXPECT_TRUE(b->IsClick(inside));
    EXPECT_FALSE(b->IsClick(outside));
    b->Disable();
    EXPECT_FALSE(b->IsValid());
    // Shown again after the reveal: enabled, but no longer answerable.
    b->StartShowChar();
    b->ShowCA();
    b->Show();
    EXPECT_TRUE(b->enabled());
    EXPECT_FALSE(b->IsValid());
    EXPECT_FALSE(b->IsClick(inside));
}

// Each case first confirms that a tap inside the circle is accepted, then applies the step and
// checks the resulting state. The hidden case keeps STATE_ANSWERABLE, so only IsValid is checked
// there and the tap check is skipped.
TEST_F(LightBubbleTest, AnsweredOrRevealedBubblesIgnoreATapInTheirCircle) {
    const UIPoint inside{120, 70};
    struct Case {
        const char* what;
        int correct;
        void (*after)(LightBubble&);
        int state;
    };
    const Case cases[] = {
        {"right, answered", 1, [](LightBubble& b) { b.OnAnswer(); }, LightBubble::STATE_RIGHT_SHOWN},
        {"wrong, answered", 0, [](LightBubble& b) { b.OnAnswer(); }, LightBubble::STATE_ANSWERED_WRONG},
        {"right, revealed", 1, [](LightBubble& b) { b.ShowCA(); }, LightBubble::STATE_RIGHT_SHOWN},
        {"hidden", 0, [](LightBubble& b) { b.Hide(); }, LightBubble::STATE_ANSWERABLE},
    };
    for (const Case& c : cases) {
        auto b = bubble(1);
        b->SetIsCorrect(c.correct);
        b->StartShowChar();
        ASSERT_TRUE(b->IsClick(inside)) << c.what;
        c.after(*b);
        EXPECT_EQ(b->state(), c.state) << c.what;
        EXPECT_FALSE(b->IsValid()) << c.what;
        if (c.state != LightBubble::STATE_ANSWERABLE) EXPECT_FALSE(b->IsClick(inside)) << c.what;
    }
}

// A right answer swaps the circle to color6 and the light to the lighten picture. Then it blinks
// the light and letter together, never drawing the wrong sign. The loop stops at 200 updates so a
// finish flag that never comes ends the test instead of hanging it.
TEST_F(LightBubbleTest, RightAnswerLightsAndBlinksWithoutAWrongSign) {
    auto b = bubble(1);
    b->SetIsCorrect(1);
    b->setText('a');
    b->StartShowChar();
    b->OnAnswer();
    EXPECT_EQ(control<UIImage>("circle1")->GetImageData().path(),
              "UITextureOutOfPage/staging_light/staging_light_launch_color6");
    EXPECT_EQ(control<UIImage>("light1")->GetImageData().path(),
              "UITextureOutOfPage/staging_light/staging_light_lighten");
    auto* light = control<UIImage>("light1");
    auto* letter = control<UIStatic>("char1");
    // 1.5 s at 60 Hz: the first update past 6144 is the 91st.
    int frames = 0, hiddenFrames = 0;
    // 90 updates reach only 6120 raw, and the 91st reaches 6188, so IsSparkJustFinish first holds
    // after exactly 91 updates.
    while (!b->IsSparkJustFinish() && frames < 200) {
        b->Update(kFrame);
        ++frames;
        // Whenever the light is blinked off the letter must be off too; at least 40 hidden frames
        // show that it really blinked.
        if (!light->isVisible()) {
            ++hiddenFrames;
            EXPECT_FALSE(letter->isVisible());
        }
        EXPECT_FALSE(signShown(*b, 120, 70));
    }
    EXPECT_EQ(frames, 91);
    EXPECT_GT(hiddenFrames, 40);
    EXPECT_TRUE(light->isVisible());
    EXPECT_TRUE(letter->isVisible());
}

// A wrong answer shows the sign at the circle's centre straight away, blinks it for the same 91
// updates as a right answer, then leaves it up. Later updates, Show and Disable keep it. Only Hide
// removes it and hides the letter.
TEST_F(LightBubbleTest, WrongSignBlinksThenStaysUntilTheTowerIsHidden) {
    auto b = bubble(1);
    b->SetIsCorrect(0);
    b->StartShowChar();
    b->OnAnswer();
    EXPECT_EQ(control<UIImage>("circle1")->GetImageData().path(),
              "UITextureOutOfPage/staging_light/staging_light_launch_color1");
    EXPECT_TRUE(signShown(*b, 120, 70));
    int frames = 0;
    bool hiddenOnce = false;
    while (!b->IsSparkJustFinish() && frames < 200) {
        b->Update(kFrame);
        ++frames;
        hiddenOnce = hiddenOnce || !signShown(*b, 120, 70);
    }
    EXPECT_EQ(frames, 91);
    EXPECT_TRUE(hiddenOnce);
    // The following questions: the sign stays; Show and Disable keep it.
    for (int i = 0; i < 300; ++i) b->Update(kFrame);
    b->Show();
    b->Disable();
    EXPECT_TRUE(signShown(*b, 120, 70));
    b->Hide();
    EXPECT_FALSE(signShown(*b, 120, 70));
    EXPECT_EQ(control<UIStatic>("char1")->getState(), UIControl::STATE_HIDDEN);
}

// The raw values behave as 4096 per second (1.5 s is 6144, 2.7 s is 11059), with 68 raw per 60 Hz
// frame.
TEST_F(LightBubbleTest, WholeBubbleBlinksFor2Point7Seconds) {
    auto b = bubble(1);
    b->StartSparkTheWholeBubble();
    int frames = 0;
    while (!b->IsWholeSparkJustFinish() && frames < 300) {
        b->Update(kFrame);
        ++frames;
    }
    // 11059 / 68 = 162.6: the 163rd update ends it.
    EXPECT_EQ(frames, 163);
    EXPECT_TRUE(control<UIImage>("circle1")->isVisible());
    // The finish flag holds for a single update only: the next update clears it again.
    b->Update(kFrame);
    EXPECT_FALSE(b->IsWholeSparkJustFinish());
}

// The container has three labels, so index 3 has no label and no blink. SetCAChar and StartSpark
// on it must change nothing. Modes 0, 1 and 2 give yellow, green and red; an unknown mode such as
// 7 falls back to the red of mode 2.
TEST_F(LightBubbleTest, AnsweredLettersTakeTheOutcomeColoursAndMissLabelsStayInert) {
    auto* container = control<XGUI::UIContainer>("cachars");
    ASSERT_NE(container, nullptr);
    StagingLightCAChars letters(container);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(letters.label(k), nullptr);
        EXPECT_TRUE(letters.hasSpark(k));
        EXPECT_EQ(letters.label(k)->getState(), UIControl::STATE_HIDDEN);
    }
    EXPECT_EQ(letters.label(3), nullptr);
    EXPECT_FALSE(letters.hasSpark(3));
    letters.SetCAChar(0, "b,");
    letters.SetCAChar(3, "z");
    EXPECT_EQ(letters.label(0)->GetText(), "b,");
    // Colours as R | G << 8 | B << 16 | A << 24.
    const struct {
        int mode;
        unsigned colour;
    } modes[] = {{0, 0xFF11D7FFu}, {1, 0xFF44FF18u}, {2, 0xFF4D4FFEu}};
    for (const auto& m : modes) {
        letters.StartSpark(1, Fixed::fromRaw(6144), Fixed::fromRaw(1024), m.mode);
        EXPECT_EQ(letters.label(1)->textColor().normal, m.colour) << m.mode;
    }
    letters.StartSpark(1, Fixed::fromRaw(6144), Fixed::fromRaw(1024), 7);
    EXPECT_EQ(letters.label(1)->textColor().normal, 0xFF4D4FFEu);
    letters.StartSpark(3, Fixed::fromRaw(6144), Fixed::fromRaw(1024), 1);
    // Blinks, then stays shown.
    bool hidden = false;
    // 100 updates of 68 raw pass the 6144-raw blink, so label 1 must have blinked off at least
    // once and ended shown. Label 0 was never started and stays hidden.
    for (int i = 0; i < 100; ++i) {
        letters.Update(kFrame);
        hidden = hidden || !letters.label(1)->isVisible();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(letters.label(1)->isVisible());
    EXPECT_FALSE(letters.label(0)->isVisible());
}

// With every control null, the calls neither crash nor have any visible effect. setText keeps no
// text and a tap is never accepted, even though StartShowChar still marks the bubble valid. The
// centre is (0, 0). A letters object without a container reports no blink for any column.
TEST_F(LightBubbleTest, BubbleWithoutControlsAndLettersWithoutContainerDoNothing) {
    LightBubble b(nullptr, nullptr, nullptr);
    b.setText('x');
    EXPECT_EQ(b.getText(), "");
    b.StartShowChar();
    EXPECT_TRUE(b.IsValid());
    EXPECT_FALSE(b.IsClick(UIPoint{0, 0}));
    b.OnAnswer();
    b.Update(kFrame);
    b.Hide();
    EXPECT_EQ(b.GetCircleCenterPos(), (UIPoint{0, 0}));
    StagingLightCAChars none(nullptr);
    none.SetCAChar(0, "a");
    none.StartSpark(0, Fixed(1), Fixed(1), 1);
    none.Update(kFrame);
    none.Render();
    EXPECT_FALSE(none.hasSpark(0));
}

}  // namespace
