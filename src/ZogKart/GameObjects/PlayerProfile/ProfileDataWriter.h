// Builds the bytes of the save data: little-endian values, each padded to a
// whole number of 4-byte words, in a buffer that grows in steps of 512 bytes
// and is zero wherever nothing was written.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ProfileDataWriter {
public:
    ProfileDataWriter() = default;

    // Makes room for n more bytes at the write position.
    void UpdateBufferSize(uint32_t n);

    void Write(int32_t value);
    void Write(uint32_t value);
    // One byte 0 or 1, then three zero bytes.
    void Write(bool value);
    // A byte count, the text and zero bytes up to the next word.
    void Write(const std::string& text);
    // count int32 values, one after the other.
    void WriteWords(const int32_t* values, uint32_t count);

    const unsigned char* BufferData() const { return mBuffer.data(); }
    // The buffer's size, a multiple of 512; not the write position.
    uint32_t BufferSize() const { return static_cast<uint32_t>(mBuffer.size()); }
    uint32_t Position() const { return mPosition; }

    // Writes the whole buffer to path through the atomic write; true when
    // every byte was written and the file replaced. Anything but a regular
    // file at path (a FIFO, a device, a folder) is refused.
    bool Save(const std::string& path) const;

private:
    void putWord(uint32_t word);

    uint32_t mPosition = 0;
    std::vector<unsigned char> mBuffer;
};

inline ProfileDataWriter& operator<<(ProfileDataWriter& writer, const std::string& text) {
    writer.Write(text);
    return writer;
}
