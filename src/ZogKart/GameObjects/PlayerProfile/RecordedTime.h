// What the records count as a time: the laps of a race that they take and
// whether a time holds a real one. The track and cup records and the pages
// that show them (records, track preview, race ends) share these.
#pragma once
#include <cstdint>

// The laps of a race that the records and the race-end pages count.
constexpr int kRecordedLapNum = 3;

// Whether a lap time or a best time on the record is a real one: a lap not
// driven holds 0, a record never set 0 (an edited save may hold less), and
// a cup left without a time holds its no-time value, below 0.
inline bool IsRecordedTime(int32_t time) { return time > 0; }
