// The garage round's clock: the time label and the time limit.
#include "General/Audio/AudioDevice.h"
#include "General/Base/TimeText.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

namespace {
const char kTimesUpCue[] = "h_SX_TimesUpBuzzer_6";
const char kTimesUpText[] = "Time's up!\nTry to fix the tire next time.";
const fx32 kTimesUpShown = 3 * 4096;  // 3.0 s
}  // namespace

Fixed RovadararGadget::GetLeftTime() const {
    const Fixed left = Fixed::fromRaw(TIMELIMIT) - mElapsed;
    return left < Fixed() ? Fixed() : left;
}

void RovadararGadget::ConvertToTimeStr(long time, char* out) {
    FormatTime(time, TimeLayout::MINUTES_SECONDS, out, kTimeTextSize);
}

void RovadararGadget::UpdateTimeLabel() {
    if (mTimeLabel == nullptr) return;
    char text[16];
    ConvertToTimeStr(GetLeftTime().raw(), text);
    mTimeLabel->SetText(text);
}

// Tested only while the clock runs: at the limit the clock stops with
// elapsed kept there, so the limit fires once, the label stays at 0:00 and
// no time is left over for the bonus round.
void RovadararGadget::checkTimeLimit() {
    if (!mCountingTime || mElapsed.raw() <= TIMELIMIT) return;
    mElapsed = Fixed::fromRaw(TIMELIMIT);
    mCountingTime = false;
    UpdateTimeLabel();
    TransTo(&RovaDararEndFlow::mTypeInfo);
    if (mObjects != nullptr && mObjects->GetFirstTryCount() == kAllFirstTry) return;
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(kTimesUpCue);
    if (mOwner == nullptr) return;
    auto* popup = new PopupMsg(mOwner);
    popup->ShowInfo(kTimesUpText, kTimesUpShown, RA_RENDER, PopupMsg::MHA_LEFT);
}
