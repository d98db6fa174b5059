// Listener of a playing motion: told of each event passed and of each
// change of animation.
#pragma once
#include <cstdint>

class IMotionEvent {
public:
    // The event value of the key frame reached; the second argument is 0.
    virtual void onMotionEvent(int32_t event, int32_t unused) = 0;
    // The new animation id minus 1.
    virtual void onAnimationChange(int32_t animation) = 0;

protected:
    ~IMotionEvent() = default;
};
