// The blinking of a control.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"

#include <cstdint>

#include "General/XGUI/UIControl.h"

// This sets the spark running. The blinking happens in later Update calls.
void UISparkAnimation::StartSpark(Fixed duration, Fixed halfPeriod) {
    mDuration = duration;
    mHalfPeriod = halfPeriod;
    mSparkState = SPARK_RUNNING;
}

void UISparkAnimation::show(bool visible) {
    if (mControl != nullptr)
        mControl->setState(visible ? XGUI::UIControl::STATE_NORMAL : XGUI::UIControl::STATE_HIDDEN);
}

void UISparkAnimation::Update(Fixed dt) {
    // The finished state lasts exactly one Update, then the spark returns to idle.
    if (mSparkState == SPARK_JUST_FINISHED) {
        mSparkState = SPARK_IDLE;
        return;
    }
    if (mSparkState != SPARK_RUNNING) return;
    mElapsed = mElapsed + dt;
    // A half period of 0 (or less) never switches: the control stays in its
    // first state.
    bool hidden = false;
    if (mHalfPeriod.raw() > 0) {
        // Multiplying by 4096 before dividing keeps 12 fraction bits, and 64 bits keep the product
        // from overflowing. Bit 0x1000 then flips every half period: with raw half period 100,
        // elapsed 150 gives 6144 (hidden) and elapsed 250 gives 10240 (shown).
        const int64_t phase = static_cast<int64_t>(mElapsed.raw()) * 4096 / mHalfPeriod.raw();
        hidden = (phase & 0x1000) != 0;
    }
    // With mHideFirst true, the control is hidden during the first half period.
    show(hidden == mHideFirst);
    // An endless spark never reaches the end branch below.
    if (mDuration.raw() == kEndless) return;
    if (mElapsed.raw() > mDuration.raw()) {
        show(mShowAtEnd);
        mSparkState = SPARK_JUST_FINISHED;
    }
}

void UISparkAnimation::stop() {
    // Elapsed is pushed 4096 raw past the duration so that the next running Update takes the end
    // branch. Meanwhile the control is shown at once.
    mElapsed = Fixed::fromRaw(mDuration.raw() + 4096);
    show(true);
}
