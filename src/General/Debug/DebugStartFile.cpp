// DebugStartFile: writing (through the atomic write) and reading the debug
// start file (a regular file of bounded size only).
#include "General/Debug/DebugStartFile.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "General/Debug/Trace.h"
#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"

const char* const DebugStartFile::DebugModeName[DEBUG_START_MODE_COUNT] = {"", "menu", "cutscene", "level",
                                                                            "gadget"};

bool DebugStartFile::SetDebug(const char* path, EDebugStartMode mode, const DebugStartParam& param) {
    if (mode < DEBUG_START_MENU || mode > DEBUG_START_GADGET || path == nullptr) return false;
    std::ostringstream text;
    text << DebugModeName[mode] << '\n'
         << param.text << '\n'
         << param.value << '\n'
         << param.first << '\n'
         << param.second << '\n';
    const std::string body = text.str();

    FILE* file = fopenAtomic(path, "w");
    if (file == nullptr) return false;
    bool written = std::fwrite(body.data(), 1, body.size(), file) == body.size();
    // A failed write leaves the stream's error flag set, and the atomic close
    // then keeps the old file instead of a part of the new one.
    if (fcloseAtomic(file) != 0 || !written) return false;
    mMode = mode;
    mParam = param;
    return true;
}

bool DebugStartFile::Load(const char* path) {
    if (path == nullptr) return false;
    std::vector<unsigned char> bytes;
    Platform::FileSystem::ReadResult read;
    if (!Platform::FileSystem::readRegular(path, kLargestFile, bytes, read)) {
        // No file is no debug start; anything else there is named.
        if (read.outcome != Platform::FileSystem::Outcome::Missing)
            TRACE("DebugStartFile: %s cannot be read: %s.", path, read.why.c_str());
        return false;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string name;
    if (!(in >> name)) return true;  // nothing to read: every field stays
    // Each field is taken only when it was read, so a short or malformed file
    // leaves the rest as it was (a failed number read would store 0).
    std::string word;
    int32_t value = 0;
    float first = 0.0f, second = 0.0f;
    if (in >> word) {
        mParam.text = word;
        if (in >> value) {
            mParam.value = value;
            if (in >> first) {
                mParam.first = first;
                if (in >> second) mParam.second = second;
            }
        }
    }
    for (int i = 0; i < DEBUG_START_MODE_COUNT; ++i) {
        if (name == DebugModeName[i]) {
            mMode = static_cast<EDebugStartMode>(i);
            break;
        }
    }
    return true;
}
