// The save-data byte reader.
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"

#include "Platform/FileSystem.h"

namespace {

// Rounds a byte count up to a whole 4-byte word, e.g. 1 to 4, 4 to 4 and 5 to 8, so every value
// starts on a word boundary.
uint32_t roundToWord(uint32_t n) { return (n + 3u) & ~3u; }

}  // namespace

// Position and the end flag are reset before the read so the new data is read from byte 0 even
// after an earlier file ended early; mLoaded is cleared so the outcome describes only this call.
bool ProfileDataReader::Load(const std::string& path) {
    mName = path;
    mLoaded = Platform::FileSystem::ReadResult{};
    mPosition = 0;
    mEnded = false;
    return Platform::FileSystem::readRegular(path.c_str(), kMaxFileSize, mBuffer, mLoaded);
}

// The name is cleared so Name() is empty for given bytes; mLoaded is not touched and still holds
// the last Load's outcome.
void ProfileDataReader::SetBuffer(const unsigned char* data, size_t size) {
    mBuffer.assign(data, data + size);
    mName.clear();
    mPosition = 0;
    mEnded = false;
}

// Once the data has ended this is 0, even when bytes are left in the buffer.
uint32_t ProfileDataReader::Remaining() const {
    return mEnded ? 0 : static_cast<uint32_t>(mBuffer.size() - mPosition);
}

// Checks without moving the position, e.g. with 6 bytes left Reserve(5) needs 8 and ends the data;
// once ended every later call fails.
bool ProfileDataReader::Reserve(uint32_t n) {
    if (!mEnded && static_cast<uint64_t>(roundToWord(n)) <= mBuffer.size() - mPosition) return true;
    mEnded = true;
    return false;
}

// Moves past the padded size, so a bool takes 1 byte but moves 4.
bool ProfileDataReader::take(uint32_t n, const unsigned char*& at) {
    if (!Reserve(n)) return false;
    at = mBuffer.data() + mPosition;
    mPosition += roundToWord(n);
    return true;
}

// Little-endian: bytes 01 00 00 00 give 1.
uint32_t ProfileDataReader::wordAt(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

// The same bits as a signed value, e.g. FF FF FF FF gives -1.
bool ProfileDataReader::Read(int32_t& value) {
    const unsigned char* at = nullptr;
    if (!take(4, at)) return false;
    value = static_cast<int32_t>(wordAt(at));
    return true;
}

bool ProfileDataReader::Read(uint32_t& value) {
    const unsigned char* at = nullptr;
    if (!take(4, at)) return false;
    value = wordAt(at);
    return true;
}

// Only the first byte is tested; the other three bytes of the word are skipped.
bool ProfileDataReader::Read(bool& value) {
    const unsigned char* at = nullptr;
    if (!take(1, at)) return false;
    value = at[0] != 0;
    return true;
}

// The count is peeked and not consumed until the whole text is there, e.g. a count of 5 needs 4 +
// 8 = 12 bytes; a negative or too-long count leaves the position on the count word without ending
// the data.
bool ProfileDataReader::Read(std::string& text) {
    if (!Reserve(4)) return false;
    int32_t length = static_cast<int32_t>(wordAt(mBuffer.data() + mPosition));
    if (length < 0) return false;
    uint64_t need = 4 + static_cast<uint64_t>(roundToWord(static_cast<uint32_t>(length)));
    if (need > mBuffer.size() - mPosition) return false;
    const char* first = reinterpret_cast<const char*>(mBuffer.data() + mPosition + 4);
    text.assign(first, first + length);
    mPosition += static_cast<uint32_t>(need);
    return true;
}
