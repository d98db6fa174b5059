// The Developer Menu: its lines on screen, moving between them, starting
// the game, and the commands that no line carries (the viewers and the
// garage round).
#include <gtest/gtest.h>

#include "General/BaseFramework/GameStateSlots.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "ZogKart/GameProcess/ArtViewerState/ArtViewState.h"
#include "ZogKart/GameProcess/ArtViewerState/CheatMenuScene.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/GameProcess/MainMenuState/Splash/SplashScreen.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"
#include "tests/ZogKart/GameProcess/ArtViewerState/DeveloperFixture.h"

using namespace devfix;

namespace {

using DeveloperMenuTest = DeveloperTest;

// The brightest pixel of each of the four lines (title, separator, "Start
// Game", "Cheat Menu"), which lie one font-1 height apart from y 10.
std::vector<int> lineBrightness() {
    const int h = XFontManager::instance()->getFontHeight(1);
    std::vector<int> lines;
    for (int i = 0; i < 4; ++i) lines.push_back(brightest(10 + i * h, 10 + (i + 1) * h));
    return lines;
}

}  // namespace

TEST_F(DeveloperMenuTest, TheMenuShowsFourLinesWithStartGameWhiteAndTheOthersGrey) {
    startDeveloper();
    ASSERT_GT(XFontManager::instance()->getFontHeight(1), 0);
    const int h = XFontManager::instance()->getFontHeight(1);
    draw();
    EXPECT_EQ(lineBrightness(), (std::vector<int>{128, 128, 255, 128}));
    // Nothing above the first line or below the last.
    EXPECT_EQ(brightest(0, 10), -1);
    EXPECT_EQ(brightest(10 + 4 * h, qzk_test::kScreenHeight), -1);

    auto* menu = dynamic_cast<DeveloperScene*>(top());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> texts;
    for (const DeveloperMenuItem* item : menu->GetItems()) {
        texts.push_back(item->GetText());
        EXPECT_EQ(item->GetX(), 10);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Developer Menu", std::string(50, '-'), "Start Game", "Cheat Menu"}));
    EXPECT_EQ(menu->GetItems()[3]->GetY(), 10 + 3 * h);
}

TEST_F(DeveloperMenuTest, WithoutTheMarkerTheStateNeverAppears) {
    start();
    frames(30);
    EXPECT_NE(gm->GetCurrentState(), nullptr);
    EXPECT_NE(gm->GetCurrentState(), gm->GetState(AppGameManager::SLOT_DEVELOPER));
    EXPECT_TRUE(developer()->GetSceneStack().empty());
    EXPECT_EQ(developer()->GetMenu(), nullptr);
}

// Up on the first line that may be chosen and down on the last keep the
// selection; B changes nothing in the Developer and Cheat Menus.
TEST_F(DeveloperMenuTest, NavigationSkipsFixedLinesAndNeverWraps) {
    startDeveloper();
    auto* menu = dynamic_cast<DeveloperScene*>(top());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetSelectedIndex(), 2);
    press(kUp);
    EXPECT_EQ(menu->GetSelectedIndex(), 2);
    press(kDown);
    EXPECT_EQ(menu->GetSelectedIndex(), 3);
    press(kDown);
    EXPECT_EQ(menu->GetSelectedIndex(), 3);
    draw();
    EXPECT_EQ(lineBrightness(), (std::vector<int>{128, 128, 128, 255}));
    press(kB);
    EXPECT_EQ(top(), menu);
    ASSERT_EQ(developer()->GetSceneStack().size(), 1u);

    // The Cheat Menu covers the Developer Menu, which is then not drawn.
    press(kA);
    CheatMenuScene* cheats = menu->GetCheatMenu();
    ASSERT_EQ(top(), cheats);
    EXPECT_EQ(developer()->GetSceneStack().front().action, RA_NONE);
    const std::vector<int> expected = {2, 2, 3, 4, 5, 6, 6};
    std::vector<int> seen = {cheats->GetSelectedIndex()};
    press(kUp);
    seen.push_back(cheats->GetSelectedIndex());
    for (int i = 0; i < 5; ++i) {
        press(kDown);
        seen.push_back(cheats->GetSelectedIndex());
    }
    EXPECT_EQ(seen, expected);
    press(kB);
    EXPECT_EQ(top(), cheats);
    // "Back" pops the Cheat Menu; the Developer Menu kept its selection.
    EXPECT_EQ(cheats->GetSelectedItem()->GetText(), "Back");
    press(kA);
    EXPECT_EQ(top(), menu);
    EXPECT_EQ(menu->GetSelectedIndex(), 3);
    // Touches are not keys.
    gm->InputMsgHandler(
        InputMessage{IMT_TOUCH_DOWN, 0, 20, static_cast<int16_t>(10 + 2 * XFontManager::instance()->getFontHeight(1))});
    frames(1);
    EXPECT_EQ(menu->GetSelectedIndex(), 3);
}

TEST_F(DeveloperMenuTest, StartGameLaunchesTheMainMenuWithItsSplash) {
    MainMenuState::FirstTime = true;
    startDeveloper();
    testing::internal::CaptureStdout();
    press(kA);
    frames(2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[Developer Menu] Game start.\n"), std::string::npos) << out;
    ASSERT_EQ(gm->GetCurrentState(), gm->GetState(AppGameManager::SLOT_MAIN_MENU));
    EXPECT_NE(dynamic_cast<XGUI::SplashScreen*>(top()), nullptr);
    // The developer state was left and its menus deleted.
    EXPECT_EQ(developer()->GetMenu(), nullptr);
    EXPECT_TRUE(developer()->GetSceneStack().empty());
}

// Commands 200 and 300 open the art viewer state on the track or kart viewer.
TEST_F(DeveloperMenuTest, TheViewerCommandsSetTheArgumentAndLaunchTheArtViewer) {
    const struct {
        int command;
        int argument;
        const char* line;
    } cases[] = {{200, 0, "[Developer Menu] Track Viewer start.\n"}, {300, 1, "[Developer Menu] Kart Viewer start.\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        startDeveloper();
        _ArtViewerArgument = 1 - c.argument;
        testing::internal::CaptureStdout();
        developer()->GetMenu()->OnCommand(c.command, nullptr);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_EQ(_ArtViewerArgument, c.argument);
        EXPECT_EQ(gm->GetPendingState(), gm->GetState(AppGameManager::SLOT_ART_VIEW));
        stop();
    }
}

// Command 500 launches the garage round entered from the developer menu
// (entry 0), whose end asks for the developer state; entering it again
// builds the menus anew.
TEST_F(DeveloperMenuTest, TheGarageCommandEntersFromTheDeveloperMenuAndTheWayBackRebuildsTheMenus) {
    startDeveloper();
    auto* garage = dynamic_cast<RovadararState*>(gm->GetState(AppGameManager::SLOT_GARAGE_ROUND));
    ASSERT_NE(garage, nullptr);
    garage->EnterFrom(ERDF_MAIN_MENU);
    testing::internal::CaptureStdout();
    developer()->GetMenu()->OnCommand(DeveloperScene::CMD_GARAGE, nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[Developer Menu] rovadarar garage start.\n"), std::string::npos) << out;
    EXPECT_EQ(garage->GetEnterFrom(), ERDF_DEVELOPER_MENU);
    EXPECT_EQ(gm->GetPendingState(), static_cast<GameState*>(garage));
    stop();

    // The way back, from another state: the developer state comes up on a
    // new Developer Menu.
    MainMenuState::FirstTime = true;
    startDeveloper();
    press(kA);
    frames(2);
    ASSERT_EQ(gm->GetCurrentState(), gm->GetState(AppGameManager::SLOT_MAIN_MENU));
    ASSERT_TRUE(FrontEndReturn::EnterDeveloper());
    frames(2);
    ASSERT_EQ(gm->GetCurrentState(), static_cast<GameState*>(developer()));
    auto* menu = dynamic_cast<DeveloperScene*>(top());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetItems().size(), 4u);
    EXPECT_EQ(menu->GetSelectedIndex(), 2);
}
