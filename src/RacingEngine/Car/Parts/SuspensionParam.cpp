// SuspensionParam: loading and freeing.
#include "RacingEngine/Car/Parts/SuspensionParam.h"

#include "RacingEngine/Car/Parts/PartCurve.h"
#include "RacingEngine/Common/SR_Resources.h"

// The part owns both curves. A part that was never loaded holds nulls, and deleting a null pointer
// does nothing.
SuspensionParam::~SuspensionParam() {
    delete mDriftDeceleration;
    delete mNormalDrivingDeceleration;
}

// Each reloadPartCurve frees the old curve before loading the new one, so calling load again
// replaces the curves rather than stacking them. The two scalars are read straight from the
// resource.
void SuspensionParam::load(const SResource* res) {
    reloadPartCurve(mDriftDeceleration, res, "driftdecelerationcurvex", "driftdecelerationcurvey");
    reloadPartCurve(mNormalDrivingDeceleration, res, "normaldrivingdeceleratex", "normaldrivingdeceleratey");
    mNormalDrivingMaxRollAngle = res->getFx32(MemberName("normaldrivingmaxrollangle"));
    mNormalDrivingRollSpeed = res->getFx32(MemberName("normaldrivingrollspeed"));
}
