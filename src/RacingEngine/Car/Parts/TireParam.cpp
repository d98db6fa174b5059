// TireParam: loading and freeing the five curves.
#include "RacingEngine/Car/Parts/TireParam.h"

#include <initializer_list>

#include "RacingEngine/Car/Parts/PartCurve.h"

// This deletes all five curves, including any still null when the part was never loaded.
TireParam::~TireParam() {
    for (Curve* c : {mDriftTurnSpeed, mNormalDrivingYawSpeed, mTurningSpeed, mYawAngleSpeedInc, mYawAngleSpeedDec})
        delete c;
}

// Each slot frees its previous curve before loading the new one, so a second load replaces the
// curves without leaking. The call order differs from the field order, but each slot pairs with
// its own x and y arrays.
void TireParam::load(const SResource* res) {
    reloadPartCurve(mDriftTurnSpeed, res, "driftturnspeedx", "driftturnspeedy");
    reloadPartCurve(mTurningSpeed, res, "turningspeedx", "turningspeedy");
    reloadPartCurve(mYawAngleSpeedInc, res, "yawanglespeedincx", "yawanglespeedincy");
    reloadPartCurve(mYawAngleSpeedDec, res, "yawanglespeeddecx", "yawanglespeeddecy");
    reloadPartCurve(mNormalDrivingYawSpeed, res, "normaldrivingyawspeedx", "normaldrivingyawspeedy");
}
