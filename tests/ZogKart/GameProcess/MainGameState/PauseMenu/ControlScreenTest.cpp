// The controls page: closed by B or by the touch of its back button with
// "ui_cancel", once per visit; and as the main menu's scene 8 over the
// options page, drawn and closed back to the options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "tests/ZogKart/GameProcess/MainGameState/PauseMenu/PauseBench.h"

namespace {

using namespace pause_test;
using menu_test::kA;
using menu_test::kB;

class ControlScreenTest : public PauseBench {
protected:
    void showControls() {
        owner.PushScene(&race, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        owner.PushScene(InGamePauseMenu::kControlsScene, RA_NONE, nullptr, nullptr);
        step();
        ASSERT_EQ(owner.GetCurrentScene(), &owner.controls);
    }
};

}  // namespace

TEST_F(ControlScreenTest, BOrATouchOnBackClosesItWithCancel) {
    buildPages();
    struct Case {
        const char* how;
        bool closes;
    };
    for (const Case c : {Case{"B", true}, Case{"touch back", true}, Case{"touch back, drag off", true},
                         Case{"A", false}, Case{"touch elsewhere", false}}) {
        SCOPED_TRACE(c.how);
        showControls();
        const std::string how = c.how;
        if (how == "B") key(kB);
        if (how == "A") key(kA);
        if (how.rfind("touch back", 0) == 0) touchAt(kBackX + 5, kBackY + 5);
        if (how == "touch elsewhere") touchAt(300, 100);
        // The page is gone at the next update, before any release.
        step();
        if (how == "touch back, drag off") releaseAt(300, 10);
        EXPECT_EQ(owner.GetCurrentScene(), c.closes ? static_cast<IScene*>(&race) : &owner.controls);
        EXPECT_EQ(startCount("ui_cancel"), c.closes ? 1 : 0);
        owner.ExitState();
        Platform::Audio::clearLog();
    }
}

// B and the back button in one frame used to pop the page and the one under it.
TEST_F(ControlScreenTest, BAndTheBackButtonInOneFrameCloseOnlyThePage) {
    buildPages();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        showControls();
        key(kB);
        touchAt(kBackX + 5, kBackY + 5);
        key(kB);
        step();
        EXPECT_EQ(scenes(), (std::vector<IScene*>{&race}));
        EXPECT_EQ(startCount("ui_cancel"), 1);
        owner.ExitState();
        Platform::Audio::clearLog();
    }
}

TEST_F(ControlScreenTest, TheMainMenusSceneEightShowsThePageAndBReturnsToTheOptions) {
    buildPages();
    enter();
    state->PushScene(EMMS_OPTIONS, RA_NONE, nullptr, nullptr);
    frame();
    state->PushScene(EMMS_CONTROLS, RA_NONE, nullptr, nullptr);
    frame();
    ASSERT_EQ(stack().back(), "ControlScreen");
    // The page's focused back button (the bench's focus picture) is drawn.
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { state->Render(); });
    EXPECT_EQ(qzk_test::pixelAt(shot, kBackX + 5, kBackY + 5), (qzk_test::Rgba{200, 200, 200, 255}));
    press(kB);
    frame();
    EXPECT_EQ(stack().back(), "OptionScreen");
    EXPECT_EQ(startCount("ui_cancel"), 1);
}
