// BitsStream: bit-level writes and reads, lowest bit first.
#include "General/Base/BitsStream.h"

#include <cstring>
#include <new>

BitsStream::BitsStream(int bytes) : mData(nullptr), mSizeBits(0), mPosition(0) {
    // A refused size leaves no data and zero bits, so every read and write then fails fits().
    if (bytes <= 0 || bytes > (INT32_MAX / 8)) return;
    // The bytes start zeroed, which putBits needs because it only sets bits. Nothrow new gives
    // null rather than throwing.
    mData = new (std::nothrow) unsigned char[bytes]();
    if (mData != nullptr) mSizeBits = bytes * 8;
}

BitsStream::~BitsStream() { delete[] mData; }

void BitsStream::clear() {
    // The position is left as it is, so call seek(0) to write from the start again.
    if (mData != nullptr) std::memset(mData, 0, static_cast<size_t>(mSizeBits / 8));
}

Boolean BitsStream::seek(int bit) {
    // The end position mSizeBits itself is accepted. From there every read and write fails, since
    // no bits remain.
    if (bit < 0 || bit > mSizeBits) return False;
    mPosition = bit;
    return True;
}

bool BitsStream::fits(int bits, int limit) const {
    // Example: a 16-bit stream at position 12 accepts at most 4 bits.
    return bits >= 1 && bits <= limit && bits <= mSizeBits - mPosition;
}

// Writes the low bits of value at the position in chunks of up to 8 bits.
void BitsStream::putBits(uint32_t value, int bits) {
    while (bits > 0) {
        int chunk = bits < 8 ? bits : 8;
        for (int i = 0; i < chunk; ++i) {
            // Bits are only ORed in, so writing over bits set earlier cannot clear them; clear()
            // first when rewriting.
            if ((value >> i) & 1u) mData[mPosition >> 3] |= static_cast<unsigned char>(1u << (mPosition & 7));
            ++mPosition;
        }
        value >>= chunk;
        bits -= chunk;
    }
}

uint32_t BitsStream::takeBits(int bits) {
    uint32_t value = 0;
    for (int i = 0; i < bits; ++i) {
        // Bit i of the result is stream bit position + i, counted from bit 0 of byte 0. Example: a
        // first byte of 0x05 read as 3 bits from position 0 gives 5.
        if ((mData[mPosition >> 3] >> (mPosition & 7)) & 1u) value |= 1u << i;
        ++mPosition;
    }
    return value;
}

Boolean BitsStream::write(unsigned char value, int bits) {
    if (!fits(bits, 8)) return False;
    putBits(value, bits);
    return True;
}

Boolean BitsStream::write(char value, int bits) { return write(static_cast<unsigned char>(value), bits); }

Boolean BitsStream::write(unsigned int value, int bits) {
    if (!fits(bits, 32)) return False;
    putBits(value, bits);
    return True;
}

// A negative value is stored as the low bits of its two's-complement form.
Boolean BitsStream::write(int value, int bits) { return write(static_cast<unsigned int>(value), bits); }

Boolean BitsStream::read(int bits, unsigned char& value) {
    if (!fits(bits, 8)) return False;
    value = static_cast<unsigned char>(takeBits(bits));
    return True;
}

Boolean BitsStream::read(int bits, char& value) {
    unsigned char v = 0;
    Boolean ok = read(bits, v);
    // On failure the caller's value is left untouched.
    if (ok) value = static_cast<char>(v);
    return ok;
}

Boolean BitsStream::read(int bits, unsigned int& value) {
    if (!fits(bits, 32)) return False;
    value = takeBits(bits);
    return True;
}

Boolean BitsStream::read(int bits, int& value) {
    unsigned int v = 0;
    Boolean ok = read(bits, v);
    // Reads narrower than 32 bits are not sign-extended: 4 bits of 1111 give 15.
    if (ok) value = static_cast<int>(v);
    return ok;
}
