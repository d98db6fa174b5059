// HippoBellyUnitAdvanced: one hop point of a hippo belly's chain, linked to
// the points before and after it in placement order.
#pragma once
#include <cstdint>

#include "RacingEngine/Common/Vector3Fx.h"

class HippoBellyUnitAdvanced {
public:
    // The following point in the race's driving direction: the next one on
    // a normal race, the previous one when the race runs backwards; null at
    // the end of the chain.
    const HippoBellyUnitAdvanced* GetValidNextUnit() const;

    Vector3Fx mHopPoint;
    int32_t mSectionIndex = -1;
    HippoBellyUnitAdvanced* mPrevUnit = nullptr;
    HippoBellyUnitAdvanced* mNextUnit = nullptr;
};
