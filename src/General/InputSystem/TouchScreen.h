// Touch screen state: the listener stores the latest sample, and update()
// turns it into this frame's pointer position and contact flag, keeping the
// previous frame's for edge and drag tests. -1 marks a coordinate off screen.
#pragma once
#include <cstdint>
#include "General/InputSystem/Rect2D.h"
#include "General/InputSystem/TPData.h"

class TouchScreen {
public:
    TouchScreen() = default;

    // Clears the frame state; the stored sample stays.
    void reset();
    // Stores the latest sample (called for every touch event).
    void setTpData(const TPData& data) { mPending = data; }
    void update();

    bool isValid() const { return mX != -1 && mY != -1; }
    bool isPrevValid() const { return mPrevX != -1 && mPrevY != -1; }
    // Marks coordinates outside the inclusive screen range with -1.
    void validCheck();

    bool isPointerHit() const { return mDown && !mPrevDown; }
    bool isPointerPressed() const { return mDown && mPrevDown; }
    bool isPointerReleased() const { return mPrevDown && !mDown; }
    bool isDragging() const { return mDown && mPrevDown && (mX != mPrevX || mY != mPrevY); }
    bool isPointerHitInRect(const Rect2D<int>& rect) const;

    Point2D<int> getPointerPosition() const { return {mX, mY}; }
    Point2D<int> getPrevPointerPosition() const { return {mPrevX, mPrevY}; }
    Point2D<int> getOffset() const { return {mX - mPrevX, mY - mPrevY}; }
    bool isDown() const { return mDown; }

private:
    int32_t mX = 0;
    int32_t mY = 0;
    bool mDown = false;
    int32_t mPrevX = 0;
    int32_t mPrevY = 0;
    bool mPrevDown = false;
    TPData mPending;
};
