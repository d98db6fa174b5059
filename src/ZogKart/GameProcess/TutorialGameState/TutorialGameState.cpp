// The tutorial state's life cycle.
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"

TutorialGameState::TutorialGameState() = default;
TutorialGameState::~TutorialGameState() = default;
