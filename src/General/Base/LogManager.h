// Time-stamped text logs appended to named files in the player's profile
// folder; each log gets a header block the first time it is written in a run.
#pragma once
#include <functional>
#include <set>

#include "General/Base/StringID.h"

extern const StringID RENDER_LOG;  // "RenderLog"
extern const StringID SOUND_LOG;   // "SoundLog"
extern const StringID COMMON_LOG;  // "CommonLog"

class LogManager {
public:
    static constexpr int kPathSize = 256;   // the profile folder and the log file path
    static constexpr int kEntrySize = 1024; // an entry's text, longer ones are cut

    LogManager() = default;

    // Appends the header block to path; false when it cannot be written.
    bool createLog(const char* path);
    // Appends one entry to the log of logId; false when the file path does
    // not fit or the file cannot be written.
    bool writeLog(const StringID& logId, const char* format, ...) __attribute__((format(printf, 3, 4)));

private:
    struct ByIdentity {
        bool operator()(const StringID& a, const StringID& b) const {
            return std::less<const char*>()(a.c_str(), b.c_str());
        }
    };
    std::set<StringID, ByIdentity> mLogs;
};
