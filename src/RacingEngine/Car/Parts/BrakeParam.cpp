// BrakeParam: loading.
#include "RacingEngine/Car/Parts/BrakeParam.h"

#include "RacingEngine/Common/SR_Resources.h"

// res must not be null; each member is read as an fx32.
void BrakeParam::load(const SResource* res) {
    mBrakeDeceleration = res->getFx32(MemberName("brakedeceleration"));
    mAutoBrake = res->getFx32(MemberName("autobrake"));
    mHandBrakeMultiplier = res->getFx32(MemberName("handbrakemultiplier"));
}
