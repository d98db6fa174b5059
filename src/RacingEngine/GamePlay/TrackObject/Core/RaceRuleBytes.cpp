// RaceRuleBytes: reading the race settings.
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"

#include "RacingEngine/GamePlay/GameLogicData.h"

namespace RaceRuleBytes {

// Any other mode, or missing game-wide data, gives False.
Boolean secondModeIsTwo() {
    return Boolean(GameLogicData::sm_instance != nullptr &&
                   GameLogicData::sm_instance->getRaceSettings().mRuleMode == 2);
}

// The settings' value is passed on unchecked, so an unset class comes back as 255.
int engineClass() {
    return GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mEngineClass : 0;
}

}  // namespace RaceRuleBytes
