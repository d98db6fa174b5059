// One named animation set: key frames played over time, interpolated
// linearly into a current frame, ending or looping at its total time.
#pragma once
#include <cstdint>
#include <string>

#include "General/XGUI/XGUIAnimation/UIAnimationFrameVector.h"

namespace XGUI {

enum EAnimationSetState : int32_t {
    EASS_Playing = 0,
    EASS_JustEnd = 1,
    EASS_End = 2,
    EASS_Pause = 3,
};

class UIAnimationSet {
public:
    UIAnimationSet() = default;
    UIAnimationSet(const UIAnimationSet&) = delete;
    UIAnimationSet& operator=(const UIAnimationSet&) = delete;

    void setName(const char* name);
    const char* getName() const { return mName.c_str(); }
    bool isName(const char* name) const { return name != nullptr && mName == name; }
    // Copies the frames; the total time becomes the largest key time (never
    // below the current total).
    void setFrameVector(const UIAnimationFrameVector& frames);

    bool begin();
    bool end();
    void pause() { mState = EASS_Pause; }
    void setState(EAnimationSetState state);
    void reset();
    // Advances a playing set; false only for a state outside 0..3.
    bool update(Fixed dt);
    void computerCurFrame(Fixed dt);

    int getIsUseDefaultFirstFrame() const { return mUseDefaultFirstFrame; }
    EAnimationSetState getState() const { return mState; }
    void setLoop(int loop) { mLoop = loop; }
    int getLoop() const { return mLoop; }
    Fixed getTime() const { return mTime; }
    Fixed getTotalTime() const { return mTotalTime; }
    const UIAnimationFrame& getCurFrame() const { return mCurFrame; }
    const UIAnimationFrameVector& getFrames() const { return mFrames; }

private:
    void copyLastFrame();
    void interpolate(const UIAnimationFrame& a, const UIAnimationFrame& b);

    Fixed mTime = 0;
    Fixed mTotalTime = 0;
    UIAnimationFrameVector mFrames;
    UIAnimationFrame mCurFrame;
    EAnimationSetState mState = EASS_End;
    int32_t mLoop = 1;
    std::string mName;
    int32_t mUseDefaultFirstFrame = 0;
};

}  // namespace XGUI
