// CollectAnimation: the frame step of the pick-up objects' sprite
// animations (a burst bubble, a collected coin, an opened coin box): the
// time adds up to the frame time, then the next frame starts with the time
// cleared, at most one frame an update. An animation without frames ends
// at once, so an index past the list is never drawn.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

namespace CollectAnimation {

// One update of dt; True when frame has reached frames (the animation is
// over).
Boolean step(fx32& time, int32_t& frame, fx32 dt, fx32 frameTime, int32_t frames);

}  // namespace CollectAnimation
