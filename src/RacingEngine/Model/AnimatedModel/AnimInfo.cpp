// anim::AnimInfo: advancing a play position by play type and direction.
// The loops wrap by whole spans in one step; a span of 0 or less (a
// one-key-frame action) holds at the begin instead of wrapping forever.
#include "RacingEngine/Model/AnimatedModel/AnimInfo.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/RacingMath.h"

namespace anim {

namespace {

// Saturates a 64-bit sum into fx32, so a step beyond the int32 range pins at the limit instead of
// wrapping to the other sign.
fx32 clamp32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return fx32(v);
}

}  // namespace

void AnimInfo::reset(int actionId, fx32 length) {
    mBegin = 0;
    mPosition = 0;
    mFraction = 0;
    mSpeed = kDefaultSpeed;
    mRate = 4096;
    mFlags = kTypeNormal;
    mReverse = 0;
    mHold = 0;
    mBouncePhase = 0;
    mActionId = actionId;
    mLength = length;
}

void AnimInfo::setBeginPosition(fx32 pos) {
    QZK_ASSERT_MSG(0 <= pos && pos < mLength, "0 <= _in && _in < mLength");
    mBegin = pos;
    mPosition = pos;
}

void AnimInfo::setGoBackState(int back) {
    mSpeed = kDefaultSpeed;
    if (back != 0) {
        // Clearing kEnded lets an action that has ended play back towards its begin.
        mFlags = (mFlags | kGoingBack | kPlaying) & ~kEnded;
    } else {
        mFlags = (mFlags & ~(kGoingBack | kEnded)) | kPlaying;
    }
}

bool AnimInfo::movesBackward() const {
    // Going back runs against the reverse flag; under bounce each toggle of the phase flips the
    // direction.
    if (isGoingBack()) return mReverse == 0;
    if ((mFlags & kTypeMask) == kTypeBounce) return mReverse != mBouncePhase;
    return mReverse != 0;
}

void AnimInfo::end(fx32 position) {
    mPosition = position;
    mFlags = (mFlags | kEnded) & ~kPlaying;
    mSpeed = 0;
}

void AnimInfo::update(fx32 dt) {
    // Held: the position stays, the frames are refreshed and setFrames keeps the fraction, so the
    // pose stays between the same key frames.
    if (mHold != 0) {
        setFrames(movesBackward());
        return;
    }
    const fx32 step = gMulFx32(gMulFx32(mSpeed, mRate), dt);
    if (isGoingBack()) {
        updateGoBack(step);
        return;
    }
    const bool backward = movesBackward();
    mPosition = clamp32(int64_t(mPosition) + (backward ? -int64_t(step) : int64_t(step)));
    switch (mFlags & kTypeMask) {
        case kTypeLoop: updateLoop(backward); break;
        case kTypeBounce: updateBounce(); break;
        default: updateNormal(backward); break;
    }
}

void AnimInfo::updateLoopAtPosition(fx32 dt) {
    const fx32 step = gMulFx32(gMulFx32(mSpeed, mRate), dt);
    const bool backward = mReverse != 0;
    mPosition = clamp32(int64_t(mPosition) + (backward ? -int64_t(step) : int64_t(step)));
    updateLoop(backward);
}

void AnimInfo::updateGoBack(fx32 step) {
    // Towards the begin: from above without reverse, from below with it.
    const bool backward = mReverse == 0;
    mPosition = clamp32(int64_t(mPosition) + (backward ? -int64_t(step) : int64_t(step)));
    // Reaching or passing the begin ends the play there: kPlaying cleared, kEnded set, speed 0.
    if (backward ? mPosition <= mBegin : mPosition >= mBegin) end(mBegin);
    setFrames(backward);
}

void AnimInfo::updateNormal(bool backward) {
    // Forward play ends at length - 1, one unit short of the last key frame, so mNextFrame is that
    // last frame and not one beyond; e.g. length 36864 ends at frame 8, next 9, fraction 4095.
    if (!backward && mPosition >= mLength) end(mLength - 1);
    if (backward && mPosition <= 0) end(0);
    setFrames(backward);
}

void AnimInfo::updateLoop(bool backward) {
    const int64_t span = int64_t(mLength) - mBegin;
    const bool past = backward ? mPosition <= 0 : mPosition >= mLength;
    if (past) {
        mFlags |= kWrapped;
        if (span <= 0) {
            mPosition = mBegin;
        } else if (backward) {
            // E.g. begin 0, length 8192, position -100: 100 / 8192 + 1 = 1 span is added, giving
            // 8092.
            mPosition = clamp32(int64_t(mPosition) + (-int64_t(mPosition) / span + 1) * span);
        } else {
            // Whole spans plus one are removed so the overshoot is kept past the begin; e.g. begin
            // 1000, length 8192 (span 7192), position 8292: 100 / 7192 + 1 = 1 span, giving 1100.
            mPosition = clamp32(int64_t(mPosition) - ((int64_t(mPosition) - mLength) / span + 1) * span);
        }
    }
    setFrames(backward);
}

void AnimInfo::updateBounce() {
    // The ends: 0..length without reverse, 0..begin with it.
    const fx32 low = mReverse != 0 ? 0 : mBegin;
    const fx32 high = mReverse != 0 ? mBegin : mLength;
    const bool backward = movesBackward();
    if (!backward && mPosition >= high) {
        // Toggling the phase flips movesBackward for later updates; the forward turn stops at high
        // - 1 so the next key frame stays within range.
        mBouncePhase ^= 1;
        mPosition = high - 1;
        mFlags |= kTurned;
    } else if (backward && mPosition <= low) {
        mBouncePhase ^= 1;
        mPosition = low;
        mFlags |= kTurned;
    }
    setFrames(movesBackward());
}

void AnimInfo::setFrames(bool backward) {
    // The low 12 bits are the fraction within a key frame; e.g. position 10240 gives frame 2, next
    // 3, fraction 2048 forward, and frame 3, next 2, fraction 2048 backward.
    const fx32 frac = mPosition & 4095;
    if (mHold == 0) mFraction = backward ? 4096 - frac : frac;
    const fx32 frame = backward ? (mPosition >> 12) + 1 : mPosition >> 12;
    mFrame = int16_t(frame);
    mNextFrame = int16_t(backward ? frame - 1 : frame + 1);
}

}  // namespace anim
