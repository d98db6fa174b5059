// Playback of one animation set: time, wrap or end, and the linear
// interpolation of the two key frames around the current time.
#include "General/XGUI/XGUIAnimation/UIAnimationSet.h"

#include "General/Math/FxArith.h"

namespace XGUI {

namespace {
int32_t M(int32_t a, int32_t b) { return fxa::mulRound(a, b); }

Fixed lerp(Fixed a, Fixed b, int32_t r) {
    // a + (b - a) scaled by r, the 0..4096 fraction worked out in interpolate.
    return Fixed::fromRaw(fxa::add32(a.raw(), M(fxa::sub32(b.raw(), a.raw()), r)));
}

// A pixel value: the fraction of a pixel is dropped toward minus infinity.
int16_t lerpPixels(int16_t a, int16_t b, int32_t r) {
    // The pixel difference is scaled in 12-bit fixed point and shifted back, so a step of -1.5
    // pixels becomes -2.
    const int32_t step = M(fxa::shl32(b - a, 12), r) >> 12;
    return static_cast<int16_t>(a + step);
}
}  // namespace

void UIAnimationSet::setName(const char* name) {
    QZK_ASSERT_MSG(name != nullptr, "name");
    mName = name;
}

void UIAnimationSet::setFrameVector(const UIAnimationFrameVector& frames) {
    mFrames = frames;
    for (int i = 0; i < mFrames.count(); ++i)
        if (mFrames[i]->keyTime > mTotalTime) mTotalTime = mFrames[i]->keyTime;
}

bool UIAnimationSet::begin() {
    mState = EASS_Playing;
    return true;
}

void UIAnimationSet::copyLastFrame() {
    // A set without frames keeps its current frame.
    if (mFrames.count() > 0) mCurFrame = *mFrames[mFrames.count() - 1];
}

bool UIAnimationSet::end() {
    // Ending a playing set gives JustEnd, any other state End; either way it snaps to the last
    // frame and restarts its time.
    mState = (mState == EASS_Playing) ? EASS_JustEnd : EASS_End;
    copyLastFrame();
    mTime = 0;
    return true;
}

void UIAnimationSet::setState(EAnimationSetState state) {
    switch (state) {
        case EASS_End: end(); break;
        // Ending first resets the time to 0, so setting Playing restarts the set from its start.
        case EASS_Playing: end(); mState = EASS_Playing; break;
        case EASS_Pause: pause(); break;
        default: break;
    }
}

void UIAnimationSet::reset() {
    mTime = 0;
    // A zero step recomputes the frame at time 0 without changing the state.
    computerCurFrame(0);
}

bool UIAnimationSet::update(Fixed dt) {
    switch (mState) {
        case EASS_Playing: computerCurFrame(dt); return true;
        // JustEnd lasts a single update, so isJustEnd holds for one frame.
        case EASS_JustEnd: mState = EASS_End; return true;
        case EASS_End:
        case EASS_Pause: return true;
        default: return false;
    }
}

void UIAnimationSet::interpolate(const UIAnimationFrame& a, const UIAnimationFrame& b) {
    const int64_t span = static_cast<int64_t>(b.keyTime.raw()) - a.keyTime.raw();
    const int64_t num = (static_cast<int64_t>(mTime.raw()) - a.keyTime.raw()) * 4096;
    // r = (time - a.key) * 4096 / span: keys 0 and 8192 raw with time 2048 give r = 1024; span is
    // positive because a.key <= time < b.key.
    const int32_t r = fxa::quot(num, span);
    mCurFrame.angle = lerp(a.angle, b.angle, r);
    mCurFrame.setOpacity(lerp(a.opacity, b.opacity, r));
    mCurFrame.scaleX = lerp(a.scaleX, b.scaleX, r);
    mCurFrame.scaleY = lerp(a.scaleY, b.scaleY, r);
    mCurFrame.originX = lerp(a.originX, b.originX, r);
    mCurFrame.originY = lerp(a.originY, b.originY, r);
    mCurFrame.positionSize.x = lerpPixels(a.positionSize.x, b.positionSize.x, r);
    mCurFrame.positionSize.y = lerpPixels(a.positionSize.y, b.positionSize.y, r);
    mCurFrame.positionSize.width = lerpPixels(a.positionSize.width, b.positionSize.width, r);
    mCurFrame.positionSize.height = lerpPixels(a.positionSize.height, b.positionSize.height, r);
}

void UIAnimationSet::computerCurFrame(Fixed dt) {
    mTime += dt;
    // A looping set wraps its time, e.g. total 8192 and time 9000 become 808; a zero total pins
    // the time at 0.
    if (mLoop != 0) mTime = mTotalTime.raw() == 0 ? Fixed(0) : Fixed::fromRaw(mTime.raw() % mTotalTime.raw());
    if (mTime < mTotalTime) {
        int k = 0;
        while (k < mFrames.count() && mFrames[k]->keyTime <= mTime) ++k;
        if (k == 0 || k == mFrames.count()) {
            // Before the first key (or no key after the time): keep the frame.
            mUseDefaultFirstFrame = 1;
            return;
        }
        mUseDefaultFirstFrame = 0;
        interpolate(*mFrames[k - 1], *mFrames[k]);
        return;
    }
    mUseDefaultFirstFrame = 0;
    copyLastFrame();
    // Landing exactly on the total keeps the time; overshooting resets it to 0 below.
    if (mTime == mTotalTime) {
        mState = EASS_JustEnd;
        return;
    }
    mState = (mState == EASS_Playing) ? EASS_JustEnd : EASS_End;
    mTime = 0;
}

}  // namespace XGUI
