// The main menu state: the front end's pages. Its scenes are not built yet; it runs as a state without scenes.
#pragma once
#include "General/BaseFramework/GameState.h"

class MainMenuState : public GameState {
public:
    MainMenuState();
    ~MainMenuState() override;

    // Reacts only to a pressed pause key; without scenes there is nothing
    // to go back from, so it answers false.
    bool InputMsgHandler(const InputMessage& msg);
};
