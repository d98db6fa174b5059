// Per-frame update and range checks of the touch screen state.
#include "General/InputSystem/TouchScreen.h"

#include "General/Base/ScreenSize.h"

namespace {
// The screen range is inclusive at both ends: 0..320 by 0..240.
int32_t clampCoord(int32_t v, int limit) { return (v < 0 || v > limit) ? -1 : v; }
}  // namespace

void TouchScreen::reset() {
    mX = 0;
    mY = 0;
    mDown = false;
    mPrevX = 0;
    mPrevY = 0;
    mPrevDown = false;
}

void TouchScreen::validCheck() {
    mX = clampCoord(mX, kScreenWidth);
    mY = clampCoord(mY, kScreenHeight);
    mPrevX = clampCoord(mPrevX, kScreenWidth);
    mPrevY = clampCoord(mPrevY, kScreenHeight);
}

void TouchScreen::update() {
    mPrevX = mX;
    mPrevY = mY;
    mPrevDown = mDown;
    mX = mPending.x;
    mY = mPending.y;
    mDown = mPending.touching;
    validCheck();
    if (mX == -1 || mY == -1) mDown = false;
}

bool TouchScreen::isPointerHitInRect(const Rect2D<int>& rect) const {
    return isPointerHit() && rect.left <= mX && mX <= rect.right && rect.top <= mY && mY <= rect.bottom;
}
