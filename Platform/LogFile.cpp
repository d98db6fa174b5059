// Stand-in learning-log records and log files held in memory.
#include "Platform/LogFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Platform/AtomicFile.h"
#include "Platform/AtomicFileRegular.h"

std::string CLogData::Field(const std::string& key) const {
    for (const auto& f : mFields)
        if (f.first == key) return f.second;
    return std::string();
}

bool CLogData::HasField(const std::string& key) const {
    for (const auto& f : mFields)
        if (f.first == key) return true;
    return false;
}

std::string CLogData::Text() const {
    std::string line = mName;
    for (const auto& f : mFields) line += " " + f.first + "=" + f.second;
    return line;
}

CLogFile* CLogFile::sInstance = nullptr;

CLogFile* CLogFile::Instance() {
    if (sInstance == nullptr) Platform::serviceMissing("CLogFile");
    return sInstance;
}

bool CLogFile::Append(const CLogData& record) {
    mRecords.push_back(record);
    return true;
}

bool CLogFile::WriteText(const std::string& path, std::string& why) const {
    // The logs go into the players' folder: only a regular file is replaced
    // there; a FIFO would hold the exit until a reader came.
    FILE* f = Platform::fopenAtomicRegular(path, "w", why);
    if (f == nullptr) return false;
    bool ok = true;
    for (const CLogData& r : mRecords) ok = std::fprintf(f, "%s\n", r.Text().c_str()) >= 0 && ok;
    if (!ok) why = std::strerror(errno);
    const int closed = fcloseAtomic(f);
    if (closed != 0 && ok) why = std::strerror(errno);
    return ok && closed == 0;
}
