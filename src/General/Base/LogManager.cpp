// Log files: "%s%s" of the profile folder and the log's name, appended
// through the atomic write.
#include "General/Base/LogManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "General/Base/File.h"
#include "General/Base/Sys.h"
#include "Platform/KernelMPI.h"

const StringID RENDER_LOG("RenderLog");
const StringID SOUND_LOG("SoundLog");
const StringID COMMON_LOG("CommonLog");

namespace {

// The device's calendar as local time.
std::tm localNow() {
    const std::time_t now = static_cast<std::time_t>(Ossivant::Vesk::CKernelMPI().GetCalendarTimeAsSecs());
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

bool writeText(File& file, const char* text) {
    const unsigned n = static_cast<unsigned>(std::strlen(text));
    return file.write(text, 1, n) == n;
}

// "<label>: %d(h):%d(m):%d(s)  date: %d(d)-%d(m)-%d(y)\n" with the local time.
bool writeStamp(File& file, const char* label) {
    const std::tm t = localNow();
    char line[128];
    std::snprintf(line, sizeof line, "%s: %d(h):%d(m):%d(s)  date: %d(d)-%d(m)-%d(y)\n", label, t.tm_hour,
                  t.tm_min, t.tm_sec, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    return writeText(file, line);
}

// Closing finishes the atomic write; a failed finish loses the text.
bool finish(File& file, bool written) { return file.close() != EOF && written; }

}  // namespace

bool LogManager::createLog(const char* path) {
    File file;
    if (!file.open(path, "a")) return false;
    bool ok = writeText(file, "\n--------------------------------------end-----------------------------------------\n");
    // "FILE NAME: %s\n", written in pieces so that no path is cut.
    ok = writeText(file, "FILE NAME: ") && ok;
    ok = writeText(file, path) && ok;
    ok = writeText(file, "\n") && ok;
    ok = writeStamp(file, "create time") && ok;
    ok = writeText(file, "--------------------------------------end------------------------------------------\n\n\n") && ok;
    return finish(file, ok);
}

bool LogManager::writeLog(const StringID& logId, const char* format, ...) {
    char folder[kPathSize];
    if (!sys::getProfilePath(folder, kPathSize)) return false;
    // An id without text (the empty id) names the file "null".
    const char* name = logId.c_str() != nullptr && logId.c_str()[0] != '\0' ? logId.c_str() : "null";
    char path[kPathSize];
    const int length = std::snprintf(path, sizeof path, "%s%s", folder, name);
    if (length < 0 || length >= kPathSize) return false;

    if (mLogs.find(logId) == mLogs.end()) {
        if (!createLog(path)) return false;
        mLogs.insert(logId);
    }

    char entry[kEntrySize];
    entry[0] = '\0';
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(entry, sizeof entry, format, args);
        va_end(args);
    }

    File file;
    if (!file.open(path, "a")) return false;
    bool ok = writeText(file, "\n\n\n");
    ok = writeStamp(file, "log time") && ok;
    ok = writeText(file, entry) && ok;
    ok = writeText(file, "\n\n\n") && ok;
    return finish(file, ok);
}
