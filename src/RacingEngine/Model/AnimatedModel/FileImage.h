// FileImage: an engine data file read whole into memory, with the checked
// reads the file classes use while they check a file at load: every offset
// and count is tested against the file's size before anything reads it.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "RacingEngine/Common/FileId.h"

class FileImage {
public:
    FileImage() = default;
    // A copy of length bytes (tests and fuzzers hand files in this way).
    FileImage(const uint8_t* data, size_t length, std::string name);

    // Reads file id whole from the engine data archive; false (with the
    // image empty) when the id is unknown, the file unreadable or empty.
    bool read(FileId id);

    const uint8_t* data() const { return mBytes.data(); }
    size_t size() const { return mBytes.size(); }
    // The file's name for messages: its archive name, or "file <id>".
    const std::string& name() const { return mName; }

    // True when count items of itemSize bytes starting at offset lie inside
    // the file and offset is a multiple of 4 (the file's words are aligned).
    bool fits(int64_t offset, int64_t count, int64_t itemSize) const;

    int32_t i32(size_t offset) const { return read<int32_t>(offset); }
    int16_t i16(size_t offset) const { return read<int16_t>(offset); }

    // The typed record at offset; callers have checked it with fits().
    template <typename T>
    const T* at(size_t offset) const {
        return reinterpret_cast<const T*>(mBytes.data() + offset);
    }

private:
    template <typename T>
    T read(size_t offset) const {
        T v;
        std::memcpy(&v, mBytes.data() + offset, sizeof v);
        return v;
    }

    std::vector<uint8_t> mBytes;
    std::string mName;
};
