// The target-word race's display as its word game sees it: the flight of a
// collected letter from its bubble on the screen into the shown word (on
// arrival the display calls the game's refreshCorrectAnswerIndex).
#pragma once
#include <string>

#include "RacingEngine/Common/Vector2Fx.h"

class TargetWordHud {
public:
    virtual ~TargetWordHud() = default;
    virtual void startWordCollectEffect(const Vector2Fx& from, const std::string& letter) = 0;
};
