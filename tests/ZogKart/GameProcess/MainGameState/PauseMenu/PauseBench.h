// The pause menu's test bench, on the menu state's bench (GL context, fonts,
// popup pictures, audio device over the stand-in on the virtual clock): the
// pause page and the controls page as small page files, the pause cues, and
// a main game state stand-in that records its numbered pushes and holds a
// race scene that counts its restarts.
#pragma once
#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/ControlScreen.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace pause_test {

// Where the pause page's buttons lie: one column, 60 x 40 each.
constexpr int kButtonX = 130, kButtonY = 20, kButtonStep = 50, kButtonW = 60, kButtonH = 40;
// A button outside the voice table, not reachable by navigation.
constexpr int kOtherX = 10, kOtherY = 10;
// The controls page's back button.
constexpr int kBackX = 10, kBackY = 190;

// The four pause buttons in a ring (up from the first is the last), and
// "Pause_other" beside them without neighbours; the first button has the
// focus, or "Pause_other" when otherFocused.
std::string pausePage(bool otherFocused = false);
// A page without any control that can take the focus.
std::string focuslessPage();
std::string controlsPage();

class RaceStub : public IMainGameScene {
public:
    bool Update(Fixed) override { return true; }
    void OnLevelUpPopOK() override {}
    void RestartRace() override { ++restarts; }
    int restarts = 0;
};

class PlainScene : public IScene {
public:
    bool Update(Fixed) override { return true; }
};

// The main game state as the menu sees it: scene 12 is the controls page,
// other numbered pushes are recorded only.
class OwnerStub : public GameState {
public:
    bool PushScene(int index, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) override {
        pushes.push_back(index);
        return index == InGamePauseMenu::kControlsScene && GameState::PushScene(&controls, action, 0, shell, event);
    }
    using GameState::PushScene;
    std::vector<int> pushes;
    XGUI::ControlScreen controls{this};
};

class PauseBench : public menu_test::MenuStateBench {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the bench with the pages (the pause page given) and the cues.
    void buildPages(const std::string& pause = pausePage());
    // The race scene, an optional scene over it, then the menu opened from code.
    void openMenu(int openedFrom = InGamePauseMenu::kOverRace);
    // One frame of the owner (clock, audio device, state).
    void step(int n = 1);
    void key(uint32_t k);
    void touchAt(int x, int y);
    void releaseAt(int x, int y);
    // The scenes of the owner's stack, bottom first.
    std::vector<IScene*> scenes() const;
    static int buttonY(int index) { return kButtonY + kButtonStep * index + kButtonH / 2; }

    OwnerStub owner;
    RaceStub race;
    PlainScene between;
    InGamePauseMenu menu{&owner};
};

// Cue names the tests look for.
inline const char* kPrompt = "h_BN_WhatWouldYouLikeToDo_4";
inline const char* kMusic = "amb_underwater_01";

}  // namespace pause_test
