// A control's animation: named sets, each with an active flag; the current
// frame is the frame of the last active set after each update.
#pragma once
#include <cstdint>

#include "General/XGUI/XGUIAnimation/UIAnimationSet.h"

namespace XGUI {

class UIAnimation {
public:
    UIAnimation() = default;
    ~UIAnimation();
    UIAnimation(const UIAnimation&) = delete;
    UIAnimation& operator=(const UIAnimation&) = delete;

    // Room for n sets (negative counts as 0), every active flag 1.
    void setMaxSize(int n);
    // Appends (and owns) set; false when full (the set stays the caller's).
    bool add(UIAnimationSet* set);
    // Updates the sets in order; false (the rest not updated) when a set
    // reports a bad state.
    bool update(Fixed dt);

    bool setActive(int value);
    bool setActive(const char* name, int value);
    bool setActive(int index, int value);
    bool setLoop(int value);
    bool setLoop(const char* name, int value);
    bool setLoop(int index, int value);

    bool isEnd() const;
    bool isEnd(const char* name) const;
    bool isEnd(int index) const;
    bool isJustEnd(const char* name) const;
    bool isExist(const char* name) const;
    bool isActive(const char* name) const;
    bool isLoop() const;
    const UIAnimationFrame* getFrame(int index) const;
    void reset();
    void resetCurFrame() { mCurFrame = UIAnimationFrame(); }
    void computerCurFrame();

    const UIAnimationFrame& getCurFrame() const { return mCurFrame; }
    int getCount() const { return mCount; }
    int getCapacity() const { return mCapacity; }
    UIAnimationSet* getSet(int index) const { return index >= 0 && index < mCount ? mSets[index] : nullptr; }
    int getActiveFlag(int index) const { return index >= 0 && index < mCount ? mActive[index] : 0; }

private:
    void activate(int index, int value);
    int lastIndexOf(const char* name) const;
    static bool ended(const UIAnimationSet& set);

    UIAnimationSet** mSets = nullptr;
    int32_t* mActive = nullptr;
    int16_t mCapacity = 0;
    int16_t mCount = 0;
    UIAnimationFrame mCurFrame;
};

}  // namespace XGUI
