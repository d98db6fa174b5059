// The best race time and best lap of a track's record, from a race's laps.
#include "ZogKart/GameObjects/PlayerProfile/TrackRecordTimes.h"

namespace {

// Whether the time beats the record's best: any real time beats a track
// never raced or a best that is no record.
bool beats(int32_t time, int32_t best, bool firstRace) { return firstRace || !IsRecordedTime(best) || time < best; }

}  // namespace

void TakeRaceTimes(TrackRecord& record, const int32_t (&laps)[kRecordedLapNum], int32_t driver) {
    const bool firstRace = record.neverRaced != 0;
    record.neverRaced = 0;
    int32_t bestLap = 0;
    int32_t raceTime = 0;
    bool allLaps = true;
    for (int32_t lap : laps) {
        if (!IsRecordedTime(lap)) {
            allLaps = false;
            continue;
        }
        if (bestLap == 0 || lap < bestLap) bestLap = lap;
        raceTime += lap;
    }
    if (IsRecordedTime(bestLap) && beats(bestLap, record.bestLapTime, firstRace)) {
        record.bestLapTime = bestLap;
        record.bestLapDriver = driver;
        record.newBestLap = 1;
    }
    if (allLaps && beats(raceTime, record.bestRaceTime, firstRace)) {
        record.bestRaceTime = raceTime;
        record.bestRaceDriver = driver;
        record.newBestRace = 1;
    }
}
