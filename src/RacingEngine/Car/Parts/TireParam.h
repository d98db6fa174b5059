// TireParam: the tyre part's driving curves (drift turn speed, normal-driving
// yaw speed, turning speed, yaw-angle speed increase and decrease), each
// null until loaded from a car resource.
#pragma once
#include "RacingEngine/Common/SR_Curve.h"

class SResource;

class TireParam {
public:
    TireParam() = default;
    ~TireParam();
    TireParam(const TireParam&) = delete;
    TireParam& operator=(const TireParam&) = delete;

    // Replaces every curve by the one of its pair of fx32 arrays.
    void load(const SResource* res);

    Curve* mDriftTurnSpeed = nullptr;
    Curve* mNormalDrivingYawSpeed = nullptr;
    Curve* mTurningSpeed = nullptr;
    Curve* mYawAngleSpeedInc = nullptr;
    Curve* mYawAngleSpeedDec = nullptr;
};
