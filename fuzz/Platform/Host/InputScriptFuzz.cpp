// Feeds arbitrary text to the host's input script parser.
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
    return 0;
}
