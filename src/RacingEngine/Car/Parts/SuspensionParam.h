// SuspensionParam: the suspension part's normal-driving roll speed and
// largest roll angle, and its drift and normal-driving deceleration curves
// (null until loaded).
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/SR_Curve.h"

class SResource;

class SuspensionParam {
public:
    SuspensionParam() = default;
    ~SuspensionParam();
    SuspensionParam(const SuspensionParam&) = delete;
    SuspensionParam& operator=(const SuspensionParam&) = delete;

    void load(const SResource* res);

    fx32 mNormalDrivingRollSpeed = 0;
    fx32 mNormalDrivingMaxRollAngle = 0;
    Curve* mDriftDeceleration = nullptr;
    Curve* mNormalDrivingDeceleration = nullptr;
};
