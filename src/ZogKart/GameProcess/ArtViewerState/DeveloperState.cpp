// The developer state's life cycle: the menu chain lives while the state is
// entered; the Developer Menu owns the Cheat Menu, which owns Hack Curricular.
#include "ZogKart/GameProcess/ArtViewerState/DeveloperState.h"

#include "ZogKart/GameProcess/ArtViewerState/CheatMenuScene.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperScene.h"
#include "ZogKart/GameProcess/ArtViewerState/HackCurricularScene.h"

DeveloperState::DeveloperState() = default;

DeveloperState::~DeveloperState() { delete mMenu; }

void DeveloperState::OnEnterState() {
    delete mMenu;
    auto* hack = new HackCurricularScene(this);
    auto* cheat = new CheatMenuScene(this, hack);
    mMenu = new DeveloperScene(this, cheat);
    PushScene(1, RA_NONE, nullptr, nullptr);
}

void DeveloperState::OnExitState() {
    delete mMenu;
    mMenu = nullptr;
    GameState::OnExitState();
}

bool DeveloperState::PushScene(int, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) {
    return mMenu != nullptr && GameState::PushScene(mMenu, action, 0, shell, event);
}
