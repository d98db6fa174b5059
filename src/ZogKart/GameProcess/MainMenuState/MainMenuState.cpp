// The main menu state's life cycle.
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"

MainMenuState::MainMenuState() = default;
MainMenuState::~MainMenuState() = default;

bool MainMenuState::InputMsgHandler(const InputMessage&) { return false; }
