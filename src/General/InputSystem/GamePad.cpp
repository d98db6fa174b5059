// Per-frame edge detection of the pad's button mask.
#include "General/InputSystem/GamePad.h"

void GamePad::reset() {
    mCurrent = 0;
    mPressed = 0;
    mReleased = 0;
    mPrevious = 0;
    mPreviousPressed = 0;
}

void GamePad::update() {
    const uint32_t old = mCurrent;
    mReleased = old & ~mPending;
    mPreviousPressed = mPressed;
    mPressed = mPending & ~old;
    mPrevious = old;
    mCurrent = mPending;
}
