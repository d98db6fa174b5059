// The developer state, launched instead of the main menu when the developer
// marker file exists. Its text menus are not built yet; it runs as a state
// without scenes.
#pragma once
#include "General/BaseFramework/GameState.h"

class DeveloperState : public GameState {
public:
    DeveloperState();
    ~DeveloperState() override;

    void* mMenu = nullptr;  // the open text menu (none yet)
};
