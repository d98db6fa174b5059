// The menu page scene on a plain game state's scene stack, fed with device
// input records: the page loaded on entry, input blocked while "in" plays,
// "loop" afterwards, the one-update "in just finished" window, re-entry and
// a page that cannot be loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "General/Debug/Trace.h"
#include "General/XGUI/BaseMenu.h"
#include "tests/General/XGUI/PageFixture.h"

namespace {

using namespace XGUI;

// A screen that records its events and what IsInJustFinish said before and
// after the base update.
class ProbeMenu : public BaseMenu {
public:
    ProbeMenu(const char* page, GameState* owner) : BaseMenu(page, owner) {}
    void EventHandler(unsigned int event, UIControl* control, void* data) override {
        events.push_back(event);
        lastData = data;
        lastControl = control;
    }
    // Reads IsInJustFinish on both sides of the base update, so a test can tell a flag raised by
    // this update (before false, after true) from one left over from the previous update (before
    // true, after false).
    bool Update(Fixed step) override {
        before = IsInJustFinish();
        const bool result = BaseMenu::Update(step);
        after = IsInJustFinish();
        return result;
    }
    // Returns the event codes gathered since the last call and empties the list, so each check
    // sees only the events from the input it just sent.
    std::vector<unsigned> take() {
        std::vector<unsigned> e = events;
        events.clear();
        return e;
    }
    std::vector<unsigned> events;
    void* lastData = nullptr;
    UIControl* lastControl = nullptr;
    bool before = false, after = false;
};

// A 40 x 20 button at (10, 10) with an "in" set lasting 0.5 s and a "loop" set lasting 1 s; every
// key has opacity 1, so only the timing matters, and the tap at (20, 20) falls inside its box.
const std::string kButton =
    R"(<TextButton Name="go" Id="0" x="10" y="10" Width="40" Height="20" Content="Go" AnimSetNum="2">
  <AnimationSet Name="in" KeyFrameNum="2"><KeyFrame Time="0" Opacity="1"/><KeyFrame Time="0.5" Opacity="1"/></AnimationSet>
  <AnimationSet Name="loop" KeyFrameNum="2"><KeyFrame Time="0" Opacity="1"/><KeyFrame Time="1" Opacity="1"/></AnimationSet>
</TextButton>)";

std::vector<std::string> gErrors;
// Error hook for the missing-page test: keeps each reported line so its exact text can be
// compared; SetUp clears the list and TearDown unregisters the hook.
bool recoverAndRecord(const char* line) {
    gErrors.push_back(line);
    return true;
}

class BaseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.page("with_in.xml", "<Page>" + kButton + "</Page>");
        std::string noIn = kButton;
        // Builds the page without "in" from the same button: the 14 characters of AnimSetNum="2"
        // become AnimSetNum="1", then the text from the "in" set's opening tag up to the "loop"
        // set's opening tag is erased.
        noIn.replace(noIn.find("AnimSetNum=\"2\""), 14, "AnimSetNum=\"1\"");
        noIn.erase(noIn.find("<AnimationSet Name=\"in\""), noIn.find("<AnimationSet Name=\"loop\"") - noIn.find("<AnimationSet Name=\"in\""));
        ui.page("no_in.xml", "<Page>" + noIn + "</Page>");
        // Packs both pages into the archive handed to the GUI; a page a test adds later needs
        // another pack().
        ui.pack();
        gErrors.clear();
    }
    void TearDown() override { registerErrorFunc(nullptr); }

    // A frame: the state's update (pushes carried out, scenes updated).
    void frame(float seconds) {
        // Output printed during the update is captured so that it stays out of the test log.
        qzk_test::captureStdout([&] { state.Update(Fixed(seconds)); });
    }
    // A touch down and up on the button through the state's input.
    void tap() {
        state.InputMsgHandler(InputMessage{IMT_TOUCH_DOWN, 0, 20, 20});
        state.InputMsgHandler(InputMessage{IMT_TOUCH_UP, 0, 20, 20});
    }

    pagefix::UIArchiveFixture ui;
    GameState state;
};

TEST_F(BaseMenuTest, InputWaitsForTheEntranceThenLoopPlays) {
    ProbeMenu menu("with_in.xml", &state);
    ASSERT_TRUE(state.PushScene(&menu, RA_UPDATE_RENDER, 0, nullptr, nullptr));
    // The push is carried out inside the state's update, so after this frame the page is loaded
    // and 0.25 s of "in" has played with key and touch input shut.
    frame(0.25f);  // entered and updated once
    UIDialog* page = menu.GetDialog();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetControlNums(), 1);
    EXPECT_EQ(menu.GetEntranceState(), BaseMenu::ENTRANCE_PLAYING);
    EXPECT_EQ(page->GetKeyInput(), 0);
    EXPECT_EQ(page->GetTouchInput(), 0);
    EXPECT_TRUE(page->IsActive("in"));
    tap();
    // Neither the tap nor the key press yields an event while input is shut.
    state.InputMsgHandler(InputMessage{IMT_KEY_DOWN, 0x10, 0, 0});
    EXPECT_TRUE(menu.take().empty());
    frame(0.2f);  // 0.45 s: still playing
    EXPECT_FALSE(menu.after);
    EXPECT_EQ(page->GetTouchInput(), 0);
    // 0.45 + 0.1 = 0.55 s passes the 0.5 s end of "in" inside this update, so the flag is false
    // before the base update and true after it, and input opens in the same update.
    frame(0.1f);  // 0.55 s: "in" ends in this update
    EXPECT_FALSE(menu.before);
    EXPECT_TRUE(menu.after);
    EXPECT_TRUE(menu.IsInJustFinish());
    EXPECT_EQ(page->GetKeyInput(), 1);
    EXPECT_EQ(page->GetTouchInput(), 1);
    EXPECT_TRUE(page->IsActive("loop"));
    EXPECT_FALSE(page->IsActive("in"));
    tap();
    // Only now does a tap reach the page: one event, with the menu itself as data and the "go"
    // button as control.
    EXPECT_EQ(menu.take(), std::vector<unsigned>{2049});
    EXPECT_EQ(menu.lastData, &menu);
    EXPECT_EQ(menu.lastControl, page->GetControl("go"));
    frame(0.1f);
    // The flag raised in the previous update is still set when the next one starts and is cleared
    // by it, so it lasts exactly one update.
    EXPECT_TRUE(menu.before);
    EXPECT_FALSE(menu.after);
    EXPECT_EQ(menu.GetEntranceState(), BaseMenu::ENTRANCE_IDLE);
    // "loop" keeps looping.
    for (int i = 0; i < 30; ++i) frame(0.1f);
    // 3 s of updates against a 1 s "loop": it is still active and not ended, so it restarts rather
    // than stopping.
    EXPECT_TRUE(page->IsActive("loop"));
    EXPECT_FALSE(page->IsAnimationEnd("loop"));
    EXPECT_FALSE(menu.after);
}

TEST_F(BaseMenuTest, WithoutInInputWorksFromTheFirstFrame) {
    ProbeMenu menu("no_in.xml", &state);
    state.PushScene(&menu, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    frame(0.0f);
    UIDialog* page = menu.GetDialog();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(menu.GetEntranceState(), BaseMenu::ENTRANCE_IDLE);
    EXPECT_FALSE(menu.after);
    EXPECT_TRUE(page->IsActive("loop"));
    tap();
    tap();
    // Without "in" the entrance is idle at once and touches reach the page from the first frame;
    // the second tap yields a third event with a different code.
    EXPECT_EQ(menu.take(), (std::vector<unsigned>{2049, 2049, 1793}));
    // 2.5 s, longer than the loop.
    for (int i = 0; i < 25; ++i) frame(0.1f);
    EXPECT_FALSE(page->IsAnimationEnd("loop"));
}

TEST_F(BaseMenuTest, ReenteringReloadsThePageAndReplaysIn) {
    ProbeMenu menu("with_in.xml", &state);
    state.PushScene(&menu, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    // 0.7 s is past the 0.5 s "in", so the entrance is over and touch input is open before the
    // pop.
    for (int i = 0; i < 7; ++i) frame(0.1f);
    ASSERT_EQ(menu.GetEntranceState(), BaseMenu::ENTRANCE_IDLE);
    ASSERT_EQ(menu.GetDialog()->GetTouchInput(), 1);
    state.PopScene(nullptr);
    // The pop is carried out in this update and unloads the page.
    frame(0.1f);
    EXPECT_EQ(menu.GetDialog(), nullptr);
    state.PushScene(&menu, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    // Pushing the same menu again loads a fresh page and starts "in" from its beginning with input
    // shut again.
    frame(0.1f);
    ASSERT_NE(menu.GetDialog(), nullptr);
    EXPECT_EQ(menu.GetDialog()->GetControlNums(), 1);
    EXPECT_EQ(menu.GetEntranceState(), BaseMenu::ENTRANCE_PLAYING);
    EXPECT_EQ(menu.GetDialog()->GetTouchInput(), 0);
    EXPECT_TRUE(menu.GetDialog()->IsActive("in"));
}

TEST_F(BaseMenuTest, TheFirstDefaultFocusTextButtonTakesFocusOnLoad) {
    ui.page("defaults.xml",
            R"(<Page><TextButton Name="a" Id="0" Content="" DefaultFocusButton="True"/>
               <ImageButton Name="i" Id="1" Content="" NormalBackground="" FocusBackground="" SelectedBackground="" DefaultFocusButton="True"/>
               <TextButton Name="b" Id="2" Content="" DefaultFocusButton="True"/></Page>)");
    ui.pack();
    ProbeMenu menu("defaults.xml", &state);
    // Loaded directly, without a push; all three controls ask for default focus, but only the
    // first TextButton, "a", takes focus and becomes the default control.
    ASSERT_TRUE(menu.Load("defaults.xml"));
    UIDialog* page = menu.GetDialog();
    EXPECT_EQ(page->GetFocusControl(), page->GetControl("a"));
    EXPECT_EQ(page->GetDefaultControlID(), (GUIControlID{-1, 0}));
    EXPECT_EQ(page->GetControl("a")->getState(), UI_STATE_FOCUS);
    menu.UnLoad();
    EXPECT_EQ(menu.GetDialog(), nullptr);
}

TEST_F(BaseMenuTest, AMissingPageIsReportedAndLeavesAnEmptyPage) {
    registerErrorFunc(recoverAndRecord);
    ProbeMenu menu("nothere.xml", &state);
    state.PushScene(&menu, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    frame(0.1f);
    ASSERT_EQ(gErrors.size(), 1u);
    // The message starts with the source path and "(", 26 characters; whatever stands between them
    // and the first ')' is copied from the message itself, so only the rest of the text is
    // checked.
    EXPECT_EQ(gErrors[0], "src/General/XGUI/BaseMenu(" + gErrors[0].substr(26, gErrors[0].find(')') - 26) +
                              "): Loading menu file [ nothere.xml ] is failed!\n");
    // A failed load still leaves an empty page, so the menu keeps running: it has no controls and
    // a tap gives no event.
    ASSERT_NE(menu.GetDialog(), nullptr);
    EXPECT_EQ(menu.GetDialog()->GetControlNums(), 0);
    EXPECT_EQ(menu.GetDialog()->GetControl("go"), nullptr);
    tap();
    frame(0.1f);
    EXPECT_TRUE(menu.take().empty());
}

}  // namespace
