// A cup's running time over its three races and the cup's best results
// taken from it. The cup's time counts only when every race of the cup had
// all three lap times recorded: a race with a lap not driven (another kart
// ended a jellyfish race first) leaves the cup with no time, so it can set
// no best time, while its standing still counts. The running time is the
// profile's cup time statistic, which lives on between the races (the
// pages and the main game state are made again for each race); a cup with
// no time holds kNoCupTime there, below every real time, which is never 0
// or less, so the save keeps its layout.
#pragma once
#include <cstdint>

#include "ZogKart/GameObjects/PlayerProfile/StatisticTypes.h"
#include "ZogKart/GameObjects/PlayerProfile/TrackRecordTimes.h"

// The running time of a cup that a race left without its three lap times.
constexpr int32_t kNoCupTime = -1;

// Adds a race's lap times (lap 1 first) to the cup's running time: their
// sum when all three were recorded, else the cup has no time for the rest
// of the cup; a cup with no time stays so.
void AddRaceToCupTime(int32_t& cupTime, const int32_t (&laps)[kRecordedLapNum]);

// Takes a finished cup's time and final standing into the cup's best
// results: a real time that is the cup's first (no best, or a best of 0 or
// less) or lower than its best becomes the best time with the driver; a
// standing equal to or better than the best (or the cup's first) becomes
// the best standing with the driver.
void TakeCupResult(CupBestTime& best, int cup, int32_t cupTime, int32_t standing, int32_t driver);
