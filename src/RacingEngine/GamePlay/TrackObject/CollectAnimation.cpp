// CollectAnimation: the frame step.
#include "RacingEngine/GamePlay/TrackObject/CollectAnimation.h"

#include "General/Math/FxArith.h"

namespace CollectAnimation {

// Example: frameTime 409, frames 3, dt 205. The time goes 205, then 410, which moves to frame 1
// with the time at 0; the overshoot of 1 is dropped. Once frame reaches 3, every call returns True
// without adding time.
Boolean step(fx32& time, int32_t& frame, fx32 dt, fx32 frameTime, int32_t frames) {
    if (frame >= frames) return True;
    time = fxa::add32(time, dt);
    if (time < frameTime) return False;
    frame += 1;
    time = 0;
    return Boolean(frame >= frames);
}

}  // namespace CollectAnimation
