// A cup's running time and its best results.
#include "ZogKart/GameObjects/PlayerProfile/CupRecordTimes.h"

void AddRaceToCupTime(int32_t& cupTime, const int32_t (&laps)[kRecordedLapNum]) {
    // A cup already without a time stays at kNoCupTime.
    if (cupTime < 0) return;
    int32_t raceTime = 0;
    for (int32_t lap : laps) {
        // One unrecorded lap drops the whole cup's time, including the earlier races' sums. Laps
        // of 40000, 41000 and 39000 instead add 120000.
        if (!IsRecordedTime(lap)) {
            cupTime = kNoCupTime;
            return;
        }
        raceTime += lap;
    }
    cupTime += raceTime;
}

void TakeCupResult(CupBestTime& best, int cup, int32_t cupTime, int32_t standing, int32_t driver) {
    if (cup < 0 || cup >= kStatCupNum) return;
    const bool hasRecord = IsRecordedTime(best.bestTime[cup]);
    if (!hasRecord && !IsRecordedTime(cupTime)) return;
    // A time replaces the best only when it is real and either first or strictly lower, so an
    // equal time keeps the earlier driver.
    if (IsRecordedTime(cupTime) && (!hasRecord || cupTime < best.bestTime[cup])) {
        best.bestTime[cup] = cupTime;
        best.bestTimeDriver[cup] = driver;
    }
    // A best standing of 0 means none yet. Because of the <=, an equal standing hands the record
    // to the newer driver, even from a cup with no time.
    if (best.bestRank[cup] == 0 || standing <= best.bestRank[cup]) {
        best.bestRank[cup] = standing;
        best.bestRankDriver[cup] = driver;
    }
}
