// TimeText: how the game writes a time. An fx32 number of seconds (4096 to
// the second) becomes whole seconds truncated toward zero, worked in integer
// arithmetic so that every fx32 time keeps its own second (a float holds
// only 24 bits and would round the end of a second past 4096 s up into the
// next), then minutes and seconds, or hours, minutes and seconds.
#pragma once
#include <cstddef>

enum class TimeLayout {
    MINUTES_SECONDS,        // "%d:%02d", minutes without bound: "1:15", "68:16"
    HOURS_MINUTES_SECONDS,  // "%d:%02d:%02d": "1:08:16"
    PADDED_HOURS,           // "%02d:%02d:%02d", hours without bound: "01:08:16", "100:00:00"
};

// Room for the text of every fx32 time in every layout, with its end.
constexpr std::size_t kTimeTextSize = 16;

// Whole seconds of an fx32 time, truncated toward zero.
long WholeSeconds(long time);

// Writes the time in the layout into out, cut to size characters with the
// end included; nothing when out is null or size 0.
void FormatTime(long time, TimeLayout layout, char* out, std::size_t size);
