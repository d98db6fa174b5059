// The garage round state's life cycle.
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

RovadararState::RovadararState() = default;
RovadararState::~RovadararState() = default;
