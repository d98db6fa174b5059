// MemoryStreamWriter: bounded writes into a memory block.
#include "RacingEngine/System/MemoryStreamWriter.h"

#include <cstring>

MemoryStreamWriter::MemoryStreamWriter(void* block, int size)
    : mStart(static_cast<char*>(block)), mWrite(static_cast<char*>(block)), mSize(block == nullptr || size < 0 ? 0 : size) {}

Boolean MemoryStreamWriter::write(const char* data, int len) {
    // A negative length, or null data with a positive length, is refused before anything is
    // written.
    if (len < 0 || (data == nullptr && len > 0)) return False;
    int room = mSize - getPos();
    // Copies what fits, advances past it and reports the shortfall. With size 6 and position 4,
    // writeInt32 copies 2 bytes, returns False and ends at position 6.
    int n = len < room ? len : room;
    if (n > 0) std::memcpy(mWrite, data, static_cast<size_t>(n));
    mWrite += n;
    return n == len;
}

Boolean MemoryStreamWriter::writeInt8(char value) {
    if (getPos() >= mSize) return False;
    *mWrite++ = value;
    return True;
}

Boolean MemoryStreamWriter::writeInt16(short value) {
    char bytes[sizeof value];
    // The value's bytes are copied in host order.
    std::memcpy(bytes, &value, sizeof value);
    return write(bytes, sizeof bytes);
}

Boolean MemoryStreamWriter::writeInt32(int value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    return write(bytes, sizeof bytes);
}
