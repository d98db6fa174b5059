// The word-builder race's display as its bubbles see it: the flight of a
// collected word part from its bubble on the screen into the collected word.
#pragma once
#include "RacingEngine/Common/Vector2Fx.h"

class WordPartHud {
public:
    virtual ~WordPartHud() = default;
    virtual void startWordCollectEffect(const Vector2Fx& from) = 0;
};
