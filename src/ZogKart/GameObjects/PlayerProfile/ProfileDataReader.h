// Takes the values of the save data back from a byte buffer. A value is read
// only when all its bytes (rounded up to a whole word) are there; otherwise
// the target keeps its value and the data counts as ended, so every later
// read fails too instead of reading a field from a shifted position.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/FileSystem.h"
#include "ZogKart/GameObjects/PlayerProfile/SaveFileSize.h"

class ProfileDataReader {
public:
    // Files longer than this are not read: the largest save the game writes.
    static constexpr uint64_t kMaxFileSize = SaveFileSize::kLargest;

    ProfileDataReader() = default;

    // Reads the whole file at path into the buffer; false when it cannot be
    // opened, is no regular file (a FIFO, a device: nothing is opened that
    // could wait), is longer than kMaxFileSize (nothing of it is read) or not
    // every byte was read; LoadResult() then says how it ended (nothing
    // there, refused for what it is: its kind, its size, a change while it
    // was read; or the system's failure) and why. The path is kept as the
    // data's name for the records' messages.
    bool Load(const std::string& path);
    // Takes a copy of size bytes as the whole data.
    void SetBuffer(const unsigned char* data, size_t size);

    bool Read(int32_t& value);
    bool Read(uint32_t& value);
    // The first byte of a word: true when nonzero.
    bool Read(bool& value);
    // A byte count, the text and its padding. Fails (nothing changed) when no
    // count word is left, the count is negative or the text runs past the
    // data; only a missing count word ends the data.
    bool Read(std::string& text);
    // True when n more bytes (rounded up to a word) are there; otherwise the
    // data ends here. Used before reading a value of several fields.
    bool Reserve(uint32_t n);

    // True once a read found the data too short.
    bool Ended() const { return mEnded; }
    uint32_t Position() const { return mPosition; }
    uint32_t Remaining() const;
    size_t Size() const { return mBuffer.size(); }
    // The file the data was loaded from; empty for a buffer given directly.
    const std::string& Name() const { return mName; }
    // Why the last Load failed, e.g. "it is a FIFO, not a regular file".
    const std::string& Problem() const { return mLoaded.why; }
    // How the last Load ended, and why.
    const Platform::FileSystem::ReadResult& LoadOutcome() const { return mLoaded; }

private:
    bool take(uint32_t n, const unsigned char*& at);
    static uint32_t wordAt(const unsigned char* at);

    uint32_t mPosition = 0;
    bool mEnded = false;
    std::vector<unsigned char> mBuffer;
    std::string mName;
    Platform::FileSystem::ReadResult mLoaded;
};

inline bool operator>>(ProfileDataReader& reader, std::string& text) { return reader.Read(text); }
