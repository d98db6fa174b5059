// A cup's running time over its three races and the cup's best results
// taken from it. The cup's time counts only when every race of the cup had
// all three lap times recorded: a race with a lap not driven (another kart
// ended a jellyfish race first) leaves the cup with no time. The cup's first
// best time and first best standing are taken together, as the records page
// shows a cup's whole row, and lists the locked fifth cup, by its best time:
// a cup with no best time yet takes nothing from a cup with no time, and a
// cup with a best time takes a better standing from any finished cup but a
// time only from one with a time. The running time is the profile's cup
// time statistic, which lives on between the races (the pages and the main
// game state are made again for each race); a cup with no time holds
// kNoCupTime there, below every real time, which is never 0 or less, so the
// save keeps its layout.
#pragma once
#include <cstdint>

#include "ZogKart/GameObjects/PlayerProfile/RecordedTime.h"
#include "ZogKart/GameObjects/PlayerProfile/StatisticTypes.h"

// The running time of a cup that a race left without its three lap times.
constexpr int32_t kNoCupTime = -1;

// Adds a race's lap times (lap 1 first) to the cup's running time: their
// sum when all three were recorded, else the cup has no time for the rest
// of the cup; a cup with no time stays so.
void AddRaceToCupTime(int32_t& cupTime, const int32_t (&laps)[kRecordedLapNum]);

// Takes a finished cup's time and final standing into the cup's best
// results. A cup with no best time (0 or less) and a finished cup with no
// time: nothing changes. Otherwise a real time that is the cup's first or
// lower than its best becomes the best time with the driver, and a
// standing equal to or better than the best (or the cup's first) becomes
// the best standing with the driver.
void TakeCupResult(CupBestTime& best, int cup, int32_t cupTime, int32_t standing, int32_t driver);
