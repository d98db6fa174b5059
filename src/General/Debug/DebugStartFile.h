// DebugStartFile: a small text file naming a debug start mode ("menu",
// "cutscene", "level", "gadget") with one word, an integer and two floats.
#pragma once
#include <cstdint>
#include <string>

enum EDebugStartMode : int32_t {
    DEBUG_START_NONE = 0,
    DEBUG_START_MENU = 1,
    DEBUG_START_CUTSCENE = 2,
    DEBUG_START_LEVEL = 3,
    DEBUG_START_GADGET = 4,
    DEBUG_START_MODE_COUNT = 5
};

struct DebugStartParam {
    std::string text;
    int32_t value = 0;
    float first = 0.0f;
    float second = 0.0f;
};

class DebugStartFile {
public:
    DebugStartFile() : mMode(DEBUG_START_NONE) {}

    // Writes the five lines (mode name, text, integer, two floats) and keeps
    // mode and param; false for modes other than 1 to 4 or a file that cannot
    // be written.
    bool SetDebug(const char* path, EDebugStartMode mode, const DebugStartParam& param);
    // Reads the five words back; an unknown mode name leaves the mode as it
    // was. False when no regular file of at most kLargestFile bytes is there
    // (anything else there is named in a trace).
    bool Load(const char* path);
    // The largest start file read: five short lines fit in far less.
    static constexpr uint64_t kLargestFile = 4096;

    EDebugStartMode mode() const { return mMode; }
    const DebugStartParam& param() const { return mParam; }

    static const char* const DebugModeName[DEBUG_START_MODE_COUNT];

private:
    DebugStartParam mParam;
    EDebugStartMode mMode;
};
