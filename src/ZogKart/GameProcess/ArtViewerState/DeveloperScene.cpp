// The Developer Menu's lines and commands. The states it launches are found
// among the game manager's state slots.
#include "ZogKart/GameProcess/ArtViewerState/DeveloperScene.h"

#include <cstdio>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "ZogKart/GameProcess/ArtViewerState/ArtViewState.h"
#include "ZogKart/GameProcess/ArtViewerState/CheatMenuScene.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace {

// Returns false when there is no such state slot, no manager, or the manager refuses the launch;
// callers here ignore the result.
bool launch(GameState* state) {
    GameManager* manager = GameStateSlots::Manager();
    return state != nullptr && manager != nullptr && manager->LaunchGameState(state);
}

// The global is set before the launch because ArtViewState::OnEnterState reads it to choose the
// viewer.
void launchArtViewer(int viewer) {
    _ArtViewerArgument = viewer;
    launch(GameStateSlots::FindFirst<ArtViewState>());
}

}  // namespace

DeveloperScene::DeveloperScene(GameState* owner, CheatMenuScene* cheatMenu)
    : DeveloperMenu("Developer Menu"), mOwner(owner), mCheatMenu(cheatMenu) {}

// The Developer Menu owns the Cheat Menu, and through it Hack Curricular.
DeveloperScene::~DeveloperScene() { delete mCheatMenu; }

// Only these two lines exist, so the viewer and garage commands are never sent by this menu's own
// lines.
void DeveloperScene::OnEnterScene() {
    AddItem(new DeveloperMenuItem("Start Game", CMD_START_GAME, true));
    AddItem(new DeveloperMenuItem("Cheat Menu", CMD_CHEAT_MENU, true));
}

void DeveloperScene::OnCommand(int command, DeveloperMenuItem*) {
    switch (command) {
        case CMD_START_GAME:
            std::puts("[Developer Menu] Game start.");
            launch(GameStateSlots::FindFirst<MainMenuState>());
            break;
        case CMD_TRACK_VIEWER:
            std::puts("[Developer Menu] Track Viewer start.");
            // 0 opens the track viewer and 1 the kart viewer.
            launchArtViewer(0);
            break;
        case CMD_KART_VIEWER:
            std::puts("[Developer Menu] Kart Viewer start.");
            launchArtViewer(1);
            break;
        case CMD_GARAGE:
            std::puts("[Developer Menu] rovadarar garage start.");
            if (RovadararState* garage = GameStateSlots::FindFirst<RovadararState>()) {
                // The garage is told where it was entered from before the launch enters it.
                garage->EnterFrom(ERDF_DEVELOPER_MENU);
                launch(garage);
            }
            break;
        case CMD_CHEAT_MENU:
            // The owned Cheat Menu is pushed on top of this one; its Back line pops it.
            if (mOwner != nullptr && mCheatMenu != nullptr) mOwner->PushScene(mCheatMenu, RA_NONE, 0, nullptr, nullptr);
            break;
        default: break;
    }
}
