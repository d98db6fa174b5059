// Launching the front end, the garage round or the developer state from the
// state slots. Each answers false, changing nothing, when the state is not
// in a slot or the game manager refuses the launch (one already pending).
#include "ZogKart/GameProcess/GameStateExits.h"

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperState.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace {

bool launch(GameState* state) {
    GameManager* manager = GameStateSlots::Manager();
    return state != nullptr && manager != nullptr && manager->LaunchGameState(state);
}

}  // namespace

bool GameStateExits::ReturnToFrontEnd(int32_t returnScene) {
    MainMenuState* menu = GameStateSlots::FindFirst<MainMenuState>();
    return menu != nullptr && menu->ReturnToFrontEnd(returnScene);
}

bool GameStateExits::GoNextTrack() {
    MainMenuState* menu = GameStateSlots::FindFirst<MainMenuState>();
    if (!launch(menu)) return false;
    menu->GoNextTrack();
    return true;
}

bool GameStateExits::EnterGarage(int32_t enterFrom) {
    if (enterFrom < ERDF_DEVELOPER_MENU || enterFrom > ERDF_TOURNAMENT_END) return false;
    RovadararState* garage = GameStateSlots::FindFirst<RovadararState>();
    if (!launch(garage)) return false;
    garage->EnterFrom(static_cast<EEnterRovaDararFrom>(enterFrom));
    return true;
}

bool GameStateExits::EnterDeveloper() { return launch(GameStateSlots::FindFirst<DeveloperState>()); }
