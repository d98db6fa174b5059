// A track's best race time and best lap taken from the lap times of a race
// the player finished. A lap with no recorded time (0: a lap not driven, as
// when another kart ends a jellyfish race first) takes no part: the best lap
// is the smallest recorded lap, and the race time counts only when all three
// laps were recorded. A best time of 0 or less on the record is no record
// (older saves hold 0 from such a race), so the next real time replaces it.
#pragma once
#include <cstdint>

#include "ZogKart/GameObjects/PlayerProfile/RecordedTime.h"
#include "ZogKart/GameObjects/PlayerProfile/StatisticTypes.h"

// Takes a finished race's lap times (lap 1 first) into the track's record:
// the track counts as raced; each best the race beats, or that the track
// has none of yet, becomes the race's with the driver and its new-best flag.
void TakeRaceTimes(TrackRecord& record, const int32_t (&laps)[kRecordedLapNum], int32_t driver);
