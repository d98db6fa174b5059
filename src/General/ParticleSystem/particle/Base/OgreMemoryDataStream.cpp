// The data stream over a block of memory.
#include "General/ParticleSystem/particle/Base/OgreDataStream.h"

#include <cstdlib>
#include <cstring>

#include "General/Debug/Assert.h"

namespace Ogre {

// The block is wrapped, not copied. With freeOnClose, close releases it with free, so it must come
// from malloc.
MemoryDataStream::MemoryDataStream(void* block, uint32_t size, bool freeOnClose, bool readOnly) {
    wrap(block, size, freeOnClose, readOnly);
}

MemoryDataStream::MemoryDataStream(const String& name, void* block, uint32_t size, bool freeOnClose, bool readOnly)
    : DataStream(name) {
    wrap(block, size, freeOnClose, readOnly);
}

// The new block's contents are uninitialised.
MemoryDataStream::MemoryDataStream(uint32_t size, bool freeOnClose, bool readOnly) {
    allocate(size, freeOnClose, readOnly);
}

MemoryDataStream::MemoryDataStream(const String& name, uint32_t size, bool freeOnClose, bool readOnly)
    : DataStream(name) {
    allocate(size, freeOnClose, readOnly);
}

MemoryDataStream::MemoryDataStream(DataStream& source, bool freeOnClose, bool readOnly) {
    readFrom(source, freeOnClose, readOnly);
}

// The source is only sized and read, so it stays open at its new read position.
MemoryDataStream::MemoryDataStream(DataStream*& source, bool freeOnClose, bool readOnly) {
    readFrom(*source, freeOnClose, readOnly);
}

MemoryDataStream::MemoryDataStream(const String& name, DataStream& source, bool freeOnClose, bool readOnly)
    : DataStream(name) {
    readFrom(source, freeOnClose, readOnly);
}

MemoryDataStream::MemoryDataStream(const String& name, DataStream*& source, bool freeOnClose, bool readOnly)
    : DataStream(name) {
    readFrom(*source, freeOnClose, readOnly);
}

MemoryDataStream::~MemoryDataStream() { close(); }

// mData is the start, mPos the cursor and mEnd the end of the valid data. mSize is the block's
// capacity, and writes can never pass mEnd.
void MemoryDataStream::wrap(void* block, uint32_t size, bool freeOnClose, bool readOnly) {
    mData = mPos = static_cast<uint8_t*>(block);
    mEnd = mData + size;
    mSize = size;
    mFreeOnClose = freeOnClose;
    mAccess = readOnly ? ACCESS_READ : ACCESS_READ | ACCESS_WRITE;
    QZK_ASSERT_MSG(mEnd >= mPos, "mEnd >= mPos");
}

void MemoryDataStream::allocate(uint32_t size, bool freeOnClose, bool readOnly) {
    // malloc(0) may return null, so at least one byte is requested. The stream still has size 0
    // and is at its end at once.
    wrap(malloc(size > 0 ? size : 1), size, freeOnClose, readOnly);
}

// As many bytes as the source says it has; the end is after those it delivered.
void MemoryDataStream::readFrom(DataStream& source, bool freeOnClose, bool readOnly) {
    allocate(source.size(), freeOnClose, readOnly);
    // If the source says 100 bytes but delivers 60, mSize stays 100 while mEnd sits at 60, so
    // reads stop after 60.
    mEnd = mData + source.read(mData, mSize);
    QZK_ASSERT_MSG(mEnd >= mPos, "mEnd >= mPos");
}

uint32_t MemoryDataStream::read(void* buf, uint32_t count) {
    const uint32_t left = static_cast<uint32_t>(mEnd - mPos);
    // Copies the smaller of count and the bytes left, so reading at the end returns 0.
    const uint32_t cnt = count < left ? count : left;
    QZK_ASSERT_MSG(cnt <= count, "cnt<=count");
    if (cnt == 0) return 0;
    memcpy(buf, mPos, cnt);
    mPos += cnt;
    return cnt;
}

uint32_t MemoryDataStream::write(const void* buf, uint32_t count) {
    if (!isWriteable()) return 0;
    const uint32_t room = static_cast<uint32_t>(mEnd - mPos);
    // Writes cannot grow the block: with 10 bytes of room, a 16-byte write stores 10 and returns
    // 10.
    const uint32_t cnt = count < room ? count : room;
    if (cnt == 0) return 0;
    memcpy(mPos, buf, cnt);
    mPos += cnt;
    return cnt;
}

// Any character of delim ends the line. The delimiter is consumed but not stored, and buf needs
// maxCount + 1 bytes for the terminator. A longer line stops after maxCount characters, and the
// rest comes next. For "ab\r\ncd" with "\n", it reads a, b and \r, then the \n drops the \r: the
// result is "ab", 2, with the cursor at 'c'.
uint32_t MemoryDataStream::readLine(char* buf, uint32_t maxCount, const String& delim) {
    const bool stripCr = delim.find('\n') != String::npos;
    uint32_t count = 0;
    if (maxCount > 0) {
        while (mPos < mEnd && count < maxCount) {
            const char c = static_cast<char>(*mPos++);
            if (delim.find(c) != String::npos) {
                // The '\r' test reads buf, so with a null buf the '\r' stays counted.
                if (stripCr && count > 0 && buf && buf[count - 1] == '\r') --count;
                break;
            }
            if (buf) buf[count] = c;
            ++count;
        }
    }
    if (buf) buf[count] = '\0';
    return count;
}

// The count includes the delimiter. With no delimiter left, it returns every remaining byte and
// ends at mEnd.
uint32_t MemoryDataStream::skipLine(const String& delim) {
    uint32_t passed = 0;
    while (mPos < mEnd) {
        ++passed;
        if (delim.find(static_cast<char>(*mPos++)) != String::npos) break;
    }
    return passed;
}

void MemoryDataStream::skip(long count) {
    // The new offset is worked out from the start of the block, so a negative count moves back.
    const long newpos = static_cast<long>(mPos - mData) + count;
    QZK_ASSERT_MSG(newpos >= 0 && mData + newpos <= mEnd, "mData + newpos <= mEnd");
    mPos = mData + newpos;
}

void MemoryDataStream::seek(uint32_t pos) {
    QZK_ASSERT_MSG(pos <= static_cast<uint32_t>(mEnd - mData), "mData + pos <= mEnd");
    mPos = mData + pos;
}

uint32_t MemoryDataStream::tell() const { return static_cast<uint32_t>(mPos - mData); }

bool MemoryDataStream::eof() const { return mPos >= mEnd; }

void MemoryDataStream::close() {
    // A block the stream does not own keeps its pointers, so it can still be read after close.
    if (mFreeOnClose && mData != nullptr) {
        free(mData);
        mData = mPos = mEnd = nullptr;
    }
}

}  // namespace Ogre
