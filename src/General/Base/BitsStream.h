// BitsStream: a fixed-size buffer written and read bit by bit. Bit i of the
// stream is bit (i mod 8) of byte i / 8, counting from the least significant
// bit. Writes OR into the buffer, so a buffer is written once after
// construction or clear().
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"

class BitsStream {
public:
    explicit BitsStream(int bytes);
    ~BitsStream();
    BitsStream(const BitsStream&) = delete;
    BitsStream& operator=(const BitsStream&) = delete;

    void clear();
    Boolean seek(int bit);
    int position() const { return mPosition; }
    int sizeInBits() const { return mSizeBits; }
    const unsigned char* data() const { return mData; }

    Boolean write(unsigned char value, int bits);
    Boolean write(char value, int bits);
    Boolean write(unsigned int value, int bits);
    Boolean write(int value, int bits);

    Boolean read(int bits, unsigned char& value);
    Boolean read(int bits, char& value);
    Boolean read(int bits, unsigned int& value);
    Boolean read(int bits, int& value);

private:
    bool fits(int bits, int limit) const;
    void putBits(uint32_t value, int bits);
    uint32_t takeBits(int bits);

    unsigned char* mData;
    int mSizeBits;
    int mPosition;
};
