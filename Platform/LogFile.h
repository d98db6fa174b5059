// Stand-in for the device's learning-log library: a record (`CLogData`, a
// record name and its fields in constructor order) and a log file that keeps
// every appended record in memory for tests and writes them as text lines.
// The device keeps one log file of its own; the application manager holds
// the running application's.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glibmm/ustring.h>

#include "Platform/Control/Device.h"

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

class CLogData {
public:
    explicit CLogData(const char* name) : mName(name) {}
    virtual ~CLogData() = default;

    const std::string& Name() const { return mName; }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return mFields; }
    // The value of a field in its text form; empty when there is none.
    std::string Field(const std::string& key) const;
    bool HasField(const std::string& key) const;
    // "Name key=value key=value ..." in field order.
    std::string Text() const;

protected:
    void Add(const char* key, const Glib::ustring& value) { mFields.emplace_back(key, value.raw()); }
    void Add(const char* key, const char* value) { mFields.emplace_back(key, value); }
    void Add(const char* key, int64_t value) { mFields.emplace_back(key, std::to_string(value)); }

private:
    std::string mName;
    std::vector<std::pair<std::string, std::string>> mFields;
};

class CLogFile {
public:
    // The device's own log file; stops the program when the device has not
    // started it.
    static CLogFile* Instance();

    // Keeps a copy of the record; true.
    bool Append(const CLogData& record);

    // Stand-in controls and observations.
    const std::vector<CLogData>& Records() const { return mRecords; }
    void Clear() { mRecords.clear(); }
    // Writes one text line per record through the atomic write; false when
    // the file could not be written, with why it was not. Anything but a
    // regular file at path (a FIFO, a device) is refused unopened.
    bool WriteText(const std::string& path, std::string& why) const;

private:
    friend void Platform::Control::startDevice();
    friend void Platform::Control::stopDevice();
    static CLogFile* sInstance;
    std::vector<CLogData> mRecords;
};

#pragma GCC visibility pop
