// DataCursor: little-endian reads from a byte buffer that never pass its end.
// A read that would pass the end fails, sets the cursor's failed flag and
// leaves the output as it was, so a truncated file is noticed once, at the
// end of a parse, instead of at every field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "General/RenderSystem/Image/PictureBytes.h"

class DataCursor {
public:
    DataCursor(const unsigned char* data, size_t length) : mData(data), mLength(length) {}

    bool u8(uint8_t& out) {
        if (!has(1)) return false;
        out = mData[mPos++];
        return true;
    }
    bool u16(uint16_t& out) {
        if (!has(2)) return false;
        out = PictureBytes::le16(mData + mPos);
        mPos += 2;
        return true;
    }
    bool u32(uint32_t& out) {
        if (!has(4)) return false;
        out = PictureBytes::le32(mData + mPos);
        mPos += 4;
        return true;
    }
    bool f32(float& out) {
        uint32_t bits = 0;
        if (!u32(bits)) return false;
        std::memcpy(&out, &bits, 4);
        return true;
    }
    // Copies count bytes.
    bool bytes(void* out, size_t count) {
        if (!has(count)) return false;
        std::memcpy(out, mData + mPos, count);
        mPos += count;
        return true;
    }
    bool skip(size_t count) {
        if (!has(count)) return false;
        mPos += count;
        return true;
    }
    // True when count more records of recordBytes each can still be read.
    bool fits(uint64_t count, uint64_t recordBytes) const {
        return recordBytes == 0 || count <= (mLength - mPos) / recordBytes;
    }

    size_t position() const { return mPos; }
    size_t remaining() const { return mLength - mPos; }
    const unsigned char* here() const { return mData + mPos; }
    bool failed() const { return mFailed; }

private:
    bool has(size_t count) {
        if (mFailed || count > mLength - mPos) {
            mFailed = true;
            return false;
        }
        return true;
    }

    const unsigned char* mData;
    size_t mLength;
    size_t mPos = 0;
    bool mFailed = false;
};
