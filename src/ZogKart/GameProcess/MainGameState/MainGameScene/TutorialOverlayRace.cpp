// The running race, its display and the pause menu, as the overlays reach them.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialOverlayRace.h"

#include "General/BaseFramework/GameState.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MainGameSceneID.h"
#include "ZogKart/UI/HudManager.h"

namespace TutorialOverlayRace {

// This is null while no race scene exists.
Race* race() { return gScene != nullptr ? gScene->getRace() : nullptr; }

HudManager* hud() {
    Race* running = race();
    // The dynamic_cast yields null when the race's display is not a HudManager.
    return running != nullptr ? dynamic_cast<HudManager*>(running->mHudManager) : nullptr;
}

bool openPauseMenu(GameState* owner) {
    if (owner == nullptr) return false;
    auto* menu = dynamic_cast<InGamePauseMenu*>(owner->GetStaticScene(EMGS_PAUSE));
    if (menu == nullptr) return false;
    // The race's display is hidden before the push.
    if (Race* running = race()) running->mHudHidden = 1;
    if (!owner->PushScene(EMGS_PAUSE, RA_RENDER, nullptr, nullptr)) return false;
    // The overlay mark is set only after a successful push. A failed push leaves the menu's field
    // untouched.
    menu->mOpenedFrom = InGamePauseMenu::kOverTutorial;
    return true;
}

}  // namespace TutorialOverlayRace
