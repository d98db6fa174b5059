// Times as the pages write them, worked by hand: an fx32 number of seconds
// (4096 per second) becomes whole seconds truncated toward zero, then
// minutes and seconds ("%d:%02d"), or hours, minutes and seconds with the
// hours unpadded ("%d:%02d:%02d") or padded to two digits ("%02d:%02d:%02d").
// The cases sit at the edges of a second, a minute and an hour, and beyond
// 4096 s, where the raw value no longer fits a float's 24-bit mantissa.
#pragma once

namespace qzk_test {

struct TimeTextCase {
    long raw;                 // fx32 seconds
    const char* minutes;      // "%d:%02d"
    const char* hours;        // "%d:%02d:%02d"
    const char* paddedHours;  // "%02d:%02d:%02d"
};

inline constexpr TimeTextCase kTimeTextCases[] = {
    {0, "0:00", "0:00:00", "00:00:00"},
    {4095, "0:00", "0:00:00", "00:00:00"},              // 0.9998 s
    {4096, "0:01", "0:00:01", "00:00:01"},              // 1 s
    {245759, "0:59", "0:00:59", "00:00:59"},            // 59.9998 s
    {245760, "1:00", "0:01:00", "00:01:00"},            // 60 s
    {310886, "1:15", "0:01:15", "00:01:15"},            // 75.9 s
    {14745599, "59:59", "0:59:59", "00:59:59"},         // 3599.9998 s
    {14745600, "60:00", "1:00:00", "01:00:00"},         // 3600 s
    {16781311, "68:16", "1:08:16", "01:08:16"},         // 4096 s + 4095/4096
    {1474564095, "6000:00", "100:00:00", "100:00:00"},  // 360000 s + 4095/4096
    {2147483647, "8738:07", "145:38:07", "145:38:07"},  // 524287 s + 4095/4096
    {-4097, "0:-1", "0:00:-1", "00:00:-1"},             // -1.0002 s: toward zero
};

}  // namespace qzk_test
