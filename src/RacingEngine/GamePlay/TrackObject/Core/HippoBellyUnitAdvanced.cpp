// HippoBellyUnitAdvanced: the following hop point in the race's driving
// direction.
#include "RacingEngine/GamePlay/TrackObject/Core/HippoBellyUnitAdvanced.h"

#include "RacingEngine/GamePlay/GameLogicData.h"

const HippoBellyUnitAdvanced* HippoBellyUnitAdvanced::GetValidNextUnit() const {
    return gIsRaceReversed() ? mPrevUnit : mNextUnit;
}
