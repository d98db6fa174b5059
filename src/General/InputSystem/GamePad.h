// Button state of the device pad: the listener stores the latest mask, and
// update() turns it into this frame's held / pressed / released masks.
#pragma once
#include <cstdint>

class GamePad {
public:
    GamePad() = default;

    // Clears every frame mask; the stored mask stays.
    void reset();
    // Stores the device's latest button mask (called for every button event).
    void setKeyValue(uint32_t mask) { mPending = mask; }
    // Computes this frame's masks from the stored mask, with the edges
    // against the previous frame.
    void update();

    uint32_t getCurrent() const { return mCurrent; }          // held this frame
    uint32_t getPressed() const { return mPressed; }          // went down this frame
    uint32_t getReleased() const { return mReleased; }        // went up this frame
    uint32_t getPrevious() const { return mPrevious; }        // held last frame
    uint32_t getPreviousPressed() const { return mPreviousPressed; }
    uint32_t getPending() const { return mPending; }

private:
    uint32_t mCurrent = 0;
    uint32_t mPressed = 0;
    uint32_t mReleased = 0;
    uint32_t mPrevious = 0;
    uint32_t mPreviousPressed = 0;
    uint32_t mPending = 0;
};
