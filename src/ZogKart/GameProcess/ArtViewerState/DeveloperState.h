// The developer state, launched instead of the main menu when the developer
// marker file exists: three text menus (Developer Menu, Cheat Menu, Hack
// Curricular), made on every entry and deleted on every exit.
#pragma once
#include "General/BaseFramework/GameState.h"

class DeveloperScene;

class DeveloperState : public GameState {
public:
    DeveloperState();
    ~DeveloperState() override;

    // Makes the three menus and pushes the Developer Menu.
    void OnEnterState() override;
    // Deletes the menus, then leaves the scenes.
    void OnExitState() override;
    // Whatever the index, pushes the Developer Menu.
    bool PushScene(int index, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) override;
    using GameState::PushScene;

    DeveloperScene* GetMenu() const { return mMenu; }

private:
    DeveloperScene* mMenu = nullptr;  // owned while entered
};
