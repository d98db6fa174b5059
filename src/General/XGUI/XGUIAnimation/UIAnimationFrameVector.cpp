// Key frame storage of an animation set.
#include "General/XGUI/XGUIAnimation/UIAnimationFrameVector.h"

#include <algorithm>

namespace XGUI {

namespace {
// Keeps the capacity in 0..32767 so it fits the int16_t fields.
int16_t clampCapacity(int capacity) { return static_cast<int16_t>(std::clamp(capacity, 0, 0x7FFF)); }
}  // namespace

UIAnimationFrameVector::UIAnimationFrameVector(int capacity) { setSize(capacity); }

UIAnimationFrameVector::~UIAnimationFrameVector() { clear(); }

void UIAnimationFrameVector::clear() {
    // Only the filled slots hold frames to delete.
    for (int i = 0; mFrames != nullptr && i < mCount; ++i) delete mFrames[i];
    delete[] mFrames;
    mFrames = nullptr;
    mCapacity = 0;
    mCount = 0;
}

UIAnimationFrameVector& UIAnimationFrameVector::operator=(const UIAnimationFrameVector& other) {
    if (this == &other) return *this;
    clear();
    mCapacity = other.mCapacity;
    // An empty source copies the capacity but allocates no slots.
    if (other.mCount == 0) return *this;
    mFrames = new UIAnimationFrame*[mCapacity]();
    // Frames are deep-copied, so the two vectors never share a frame.
    for (int i = 0; i < other.mCount; ++i) mFrames[i] = new UIAnimationFrame(*other.mFrames[i]);
    mCount = other.mCount;
    return *this;
}

bool UIAnimationFrameVector::addFrame(UIAnimationFrame* frame) {
    QZK_ASSERT_MSG(frame != nullptr, "frame != __null");
    if (mCount >= mCapacity) return false;
    mFrames[mCount++] = frame;
    return true;
}

UIAnimationFrame* UIAnimationFrameVector::operator[](int index) const {
    // The check is against capacity, not count, so an unfilled slot returns nullptr from the
    // zeroed array.
    QZK_ASSERT_MSG(index >= 0 && index < mCapacity, "false");
    return mFrames[index];
}

void UIAnimationFrameVector::setSize(int capacity) {
    delete[] mFrames;
    mFrames = nullptr;
    mCapacity = clampCapacity(capacity);
    mCount = 0;
    // The trailing () zeroes the slots.
    if (mCapacity > 0) mFrames = new UIAnimationFrame*[mCapacity]();
}

}  // namespace XGUI
