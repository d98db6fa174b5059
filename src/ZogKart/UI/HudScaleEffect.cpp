// The pulse of a heads-up display scale factor between two bounds.
#include "ZogKart/UI/HudScaleEffect.h"

void HudScaleEffect::start(float low, float high, float rate) {
    mActive = true;
    mLow = low;
    mHigh = high;
    mCurrent = high;
    mRate = rate;
}

// One reflection at most at each bound per update.
void HudScaleEffect::update(fx32 dt) {
    if (!mActive) return;
    mCurrent += (static_cast<float>(dt) / 4096.0f) * mRate;
    if (mCurrent > mHigh) {
        mRate = -mRate;
        mCurrent = mHigh - (mCurrent - mHigh);
    }
    if (mCurrent < mLow) {
        mCurrent = mLow + (mLow - mCurrent);
        mRate = -mRate;
    }
}
