// The desktop host's input script (read and written): timed button masks, touch samples and
// suspend/resume requests, each tied to the frame before which it happens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ScriptEvent {
    enum Kind { Button, Touch, Suspend, Resume };
    long frame = 0;
    Kind kind = Button;
    uint32_t mask = 0;
    uint16_t state = 0;
    int16_t x = 0;
    int16_t y = 0;
};

// Parses script text; events come back ordered by frame (same frame: in file
// order). On a bad line returns false with "line N: ..." in error.
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);
// The events as script text, one line each in the order given, which
// parseInputScript reads back as the same events.
std::string formatInputScript(const std::vector<ScriptEvent>& events);
// Reads and parses a script file.
bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);
