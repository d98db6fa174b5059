// The key frames of one animation set: a fixed capacity of owned frames
// filled in order.
#pragma once
#include <cstdint>

#include "General/XGUI/XGUIAnimation/UIAnimationFrame.h"

namespace XGUI {

class UIAnimationFrameVector {
public:
    UIAnimationFrameVector() = default;
    // Room for capacity frames (negative counts as 0).
    explicit UIAnimationFrameVector(int capacity);
    ~UIAnimationFrameVector();
    UIAnimationFrameVector(const UIAnimationFrameVector&) = delete;
    // Replaces the own frames by copies of the other's stored frames; only
    // the filled slots are copied, so a vector filled below its capacity
    // copies safely.
    UIAnimationFrameVector& operator=(const UIAnimationFrameVector& other);

    // Stores frame (taking ownership) in the next slot; false, and the frame
    // is not stored (nor taken), when the vector is full.
    bool addFrame(UIAnimationFrame* frame);
    // The frame at index (stops the program outside the capacity).
    UIAnimationFrame* operator[](int index) const;
    // Frees the slots (not the frames), new capacity, count 0.
    void setSize(int capacity);

    int capacity() const { return mCapacity; }
    int count() const { return mCount; }

private:
    void clear();

    int16_t mCapacity = 0;
    int16_t mCount = 0;
    UIAnimationFrame** mFrames = nullptr;
};

}  // namespace XGUI
