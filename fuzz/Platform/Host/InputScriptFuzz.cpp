// Feeds arbitrary text to the host's input script parser; what it accepts is
// written back as script text, which must read back as the same events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptEvent> events;
    std::string error;
    bool ok = parseInputScript(std::string(reinterpret_cast<const char*>(data), size), events, error);
    if (!ok && !events.empty()) __builtin_trap();  // a refused script yields no events
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i - 1].frame > events[i].frame) __builtin_trap();  // ordered by frame
    if (!ok) return 0;
    std::vector<ScriptEvent> back;
    if (!parseInputScript(formatInputScript(events), back, error) || back.size() != events.size()) __builtin_trap();
    for (size_t i = 0; i < events.size(); ++i) {
        const ScriptEvent& a = events[i];
        const ScriptEvent& b = back[i];
        if (a.frame != b.frame || a.kind != b.kind || a.mask != b.mask || a.state != b.state || a.x != b.x ||
            a.y != b.y)
            __builtin_trap();
    }
    return 0;
}
