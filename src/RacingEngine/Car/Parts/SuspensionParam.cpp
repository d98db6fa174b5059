// SuspensionParam: loading and freeing.
#include "RacingEngine/Car/SuspensionParam.h"

#include "RacingEngine/Car/PartCurve.h"
#include "RacingEngine/Common/SR_Resources.h"

SuspensionParam::~SuspensionParam() {
    delete mDriftDeceleration;
    delete mNormalDrivingDeceleration;
}

void SuspensionParam::load(const SResource* res) {
    reloadPartCurve(mDriftDeceleration, res, "driftdecelerationcurvex", "driftdecelerationcurvey");
    reloadPartCurve(mNormalDrivingDeceleration, res, "normaldrivingdeceleratex", "normaldrivingdeceleratey");
    mNormalDrivingMaxRollAngle = res->getFx32(MemberName("normaldrivingmaxrollangle"));
    mNormalDrivingRollSpeed = res->getFx32(MemberName("normaldrivingrollspeed"));
}
