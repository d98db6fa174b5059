// The time text: whole seconds, then the layout's fields.
#include "General/Base/TimeText.h"

#include <cstdio>

// Integer division truncates toward zero, so each second spans 4096 steps: 4095 gives 0, 4096
// gives 1 and -4097 gives -1.
long WholeSeconds(long time) { return time / 4096; }

void FormatTime(long time, TimeLayout layout, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return;
    const long seconds = WholeSeconds(time);
    switch (layout) {
        // For example, 4095 seconds gives 68 and 15, written "68:15". The snprintf call cuts the
        // text to size - 1 characters and always ends it.
        case TimeLayout::MINUTES_SECONDS: std::snprintf(out, size, "%ld:%02ld", seconds / 60, seconds % 60); return;
        case TimeLayout::HOURS_MINUTES_SECONDS:
            // Hours come first, then minutes within the hour: 4096 seconds gives 1, then 496 / 60
            // = 8, then 16, written "1:08:16".
            std::snprintf(out, size, "%ld:%02ld:%02ld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
            return;
        case TimeLayout::PADDED_HOURS:
            std::snprintf(out, size, "%02ld:%02ld:%02ld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
            return;
    }
}
