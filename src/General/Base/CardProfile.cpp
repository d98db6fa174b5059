// CardProfile: the save-data block, its bounded writes and its checksum.
#include "General/Base/CardProfile.h"

#include <cstring>
#include <new>

CardProfile::CardProfile(int capacity)
    : mData(nullptr), mCapacity(0), mWritePos(0), mReserved1(0), mReadPos(0), mReserved2(0) {
    // A capacity of zero or less, or a failed allocation, leaves capacity at 0, so every later
    // read or write of a positive length is refused.
    if (capacity <= 0) return;
    // The trailing () zero-fills the block, so a read ahead of the written bytes copies zeros.
    mData = new (std::nothrow) unsigned char[capacity]();
    if (mData != nullptr) mCapacity = capacity;
}

CardProfile::~CardProfile() { delete[] mData; }

Boolean CardProfile::write(const void* src, int len) {
    // The bound is tested as a remaining count, so no sum can overflow. For example, with capacity
    // 16, write position 12 and len 5, the test 5 > 4 refuses the write, copies nothing and leaves
    // the position unchanged.
    if (src == nullptr || len < 0 || len > mCapacity - mWritePos) return False;
    std::memcpy(mData + mWritePos, src, static_cast<size_t>(len));
    mWritePos += len;
    return True;
}

// Keeps its own position, independent of the write position.
Boolean CardProfile::read(void* dst, int len) {
    if (dst == nullptr || len < 0 || len > mCapacity - mReadPos) return False;
    std::memcpy(dst, mData + mReadPos, static_cast<size_t>(len));
    mReadPos += len;
    return True;
}

// 32-bit wrapping sum of little-endian words, then a half word, then a byte.
uint32_t CardProfile::calcCRC(const void* data, int len) const {
    // A null pointer or a length of zero or less sums to 0. For 7 bytes the sum is one 4-byte
    // word, then a half word of bytes 4 and 5, then byte 6.
    if (data == nullptr || len <= 0) return 0;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint32_t sum = 0;
    while (len > 3) {
        sum += uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        p += 4;
        len -= 4;
    }
    if (len >= 2) {
        sum += uint32_t(p[0]) | uint32_t(p[1]) << 8;
        p += 2;
        len -= 2;
    }
    if (len == 1) sum += p[0];
    return sum;
}

Boolean CardProfile::readAddCrc(unsigned long& sum, void* dst, int len) {
    Boolean ok = read(dst, len);
    // The checksum is added only after a successful read. The sum is cut to 32 bits, so it matches
    // even where unsigned long is wider.
    if (ok) sum = static_cast<uint32_t>(sum + calcCRC(dst, len));
    return ok;
}

Boolean CardProfile::writeAddCrc(unsigned long& sum, const void* src, int len) {
    Boolean ok = write(src, len);
    sum = static_cast<uint32_t>(sum + calcCRC(src, len));
    return ok;
}

int CardProfile::writeStart() {
    // Rewinds only the write position; the read position is left as it is.
    mWritePos = 0;
    return 0;
}

int CardProfile::writeEnd() { return 0; }
int CardProfile::readStart() { return -1; }
int CardProfile::readFromCard(int&, void*, int) { return -1; }
void CardProfile::readEnd() {}
void CardProfile::accessEnd() {}
Boolean CardProfile::init() { return False; }
Boolean CardProfile::accessStart() { return False; }
Boolean CardProfile::release() { return False; }
