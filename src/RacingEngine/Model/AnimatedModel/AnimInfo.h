// anim::AnimInfo: the play info of a skinned figure's current action:
// position, begin and length in fx32 key frames, the speed in frames per
// second with its multiplier, the play type (normal, loop, bounce), the
// direction and hold flags, and the two key frames with the fraction that
// posing interpolates between. Owners write mRate, mReverse, mHold and the
// begin position directly.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

namespace anim {

struct AnimInfo {
    static constexpr fx32 kDefaultSpeed = 15 * 4096;
    // mFlags bits.
    static constexpr uint32_t kPlaying = 0x1, kWrapped = 0x2, kTurned = 0x4, kEnded = 0x8, kGoingBack = 0x10;
    static constexpr uint32_t kTypeNormal = 0x100, kTypeLoop = 0x200, kTypeBounce = 0x400, kTypeMask = 0xFF00;

    fx32 mBegin = 0;
    fx32 mPosition = 0;
    fx32 mFraction = 0;
    fx32 mSpeed = kDefaultSpeed;
    fx32 mRate = 4096;
    fx32 mLength = 0;
    int16_t mFrame = 0;
    int16_t mNextFrame = 0;
    int mActionId = -1;
    uint32_t mFlags = kTypeNormal;
    uint8_t mReverse = 0;
    uint8_t mHold = 0;
    uint8_t mBouncePhase = 0;

    // Back to the start of an action of length frames (x 4096) under
    // actionId, normal play.
    void reset(int actionId, fx32 length);
    // Asserts 0 <= pos < length; begin and position := pos.
    void setBeginPosition(fx32 pos);
    // Speed 15.0; with back set plays back towards the begin (going back,
    // playing, not ended), else forward again (playing).
    void setGoBackState(int back);
    void setTypeNormal() { mFlags = (mFlags & 0xFFu) | kTypeNormal; }
    void setTypeLoop() { mFlags = (mFlags & 0xFFu) | kTypeLoop; }
    void setTypeBounce() { mFlags = (mFlags & 0xFFu) | kTypeBounce; }

    bool isEnded() const { return (mFlags & kEnded) != 0; }
    bool isGoingBack() const { return (mFlags & kGoingBack) != 0; }

    // Advances by dt seconds (fx32) and refreshes frames and fraction.
    void update(fx32 dt);
    // The loop step on its own, whatever the play type and the hold flag:
    // advances by dt in the reverse flag's direction and loops between the
    // begin position and the length.
    void updateLoopAtPosition(fx32 dt);

private:
    bool movesBackward() const;
    void end(fx32 position);
    void updateGoBack(fx32 step);
    void updateNormal(bool backward);
    void updateLoop(bool backward);
    void updateBounce();
    void setFrames(bool backward);
};

}  // namespace anim
