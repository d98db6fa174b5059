// DDS pixel decoding: plain pixels and S3TC colour and alpha blocks.
#include "General/RenderSystem/Image/DDSFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct Colour {
    unsigned r, g, b;
};

// Shifts each 5- or 6-bit field to the top of a byte without filling the low bits: 0xFFFF gives
// 248, 252, 248.
Colour expand565(unsigned c) { return {(c >> 11) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3}; }

// The colour block at p into block[16][4] (R, G, B, A); dxt1Alpha gives
// index 3 alpha 0 when the first colour is not above the second.
void decodeColourBlock(const unsigned char* p, unsigned char block[16][4], bool dxt1Alpha) {
    // The end colours are little-endian 16-bit 5:6:5 values, and the row index bytes follow them
    // at p + 4.
    const unsigned c0 = p[0] | (p[1] << 8), c1 = p[2] | (p[3] << 8);
    Colour colours[4] = {expand565(c0), expand565(c1), {}, {}};
    const Colour& a = colours[0];
    const Colour& b = colours[1];
    // Comparing the raw 16-bit values picks the mode: c0 > c1 gives two colours a third and two
    // thirds of the way between the ends.
    if (c0 > c1) {
        colours[2] = {(2 * a.r + b.r) / 3, (2 * a.g + b.g) / 3, (2 * a.b + b.b) / 3};
        colours[3] = {(a.r + 2 * b.r) / 3, (a.g + 2 * b.g) / 3, (a.b + 2 * b.b) / 3};
    } else {
        colours[2] = {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
        // In the other mode index 2 is the midpoint and index 3 is black, which dxt1Alpha also
        // makes transparent.
        colours[3] = {0, 0, 0};
    }
    for (int row = 0; row < 4; ++row) {
        const unsigned bits = p[4 + row];
        for (int column = 0; column < 4; ++column) {
            // Each row byte holds four 2-bit indices, with the leftmost pixel in the lowest two
            // bits.
            const unsigned index = (bits >> (2 * column)) & 3;
            unsigned char* px = block[row * 4 + column];
            px[0] = static_cast<unsigned char>(colours[index].r);
            px[1] = static_cast<unsigned char>(colours[index].g);
            px[2] = static_cast<unsigned char>(colours[index].b);
            px[3] = dxt1Alpha && index == 3 && c0 <= c1 ? 0 : 255;
        }
    }
}

// Explicit 4-bit alpha, the first pixel in the lowest bits.
void decodeExplicitAlpha(const unsigned char* p, unsigned char block[16][4]) {
    // Pixel i takes the low nibble of byte i / 2 when i is even and the high nibble when it is
    // odd, scaled by 16, so 15 gives 240.
    for (int i = 0; i < 16; ++i) block[i][3] = static_cast<unsigned char>(((p[i / 2] >> (4 * (i % 2))) & 15) * 16);
}

// Two end points and 3-bit indices, the first pixel in the lowest bits.
void decodeInterpolatedAlpha(const unsigned char* p, unsigned char block[16][4]) {
    const unsigned a0 = p[0], a1 = p[1];
    unsigned alpha[8] = {a0, a1};
    for (unsigned i = 2; i < 8; ++i) {
        // With a0 > a1, six steps lie between the ends: for i = 2, the value is (6 x a0 + a1) / 7.
        // Otherwise four steps are followed by 0 and 255.
        if (a0 > a1) alpha[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
        else if (i <= 5) alpha[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
        else alpha[i] = i == 6 ? 0 : 255;
    }
    uint64_t bits = 0;
    // The six index bytes are assembled little-endian into a 48-bit value, three bits for each of
    // the 16 pixels.
    for (int k = 5; k >= 0; --k) bits = (bits << 8) | p[2 + k];
    for (int i = 0; i < 16; ++i) block[i][3] = static_cast<unsigned char>(alpha[(bits >> (3 * i)) & 7]);
}

// Bytes of one block of the format, and its decoding.
size_t blockBytes(int format) { return format == DDS_FORMAT_DXT3 || format == DDS_FORMAT_DXT5 ? 16 : 8; }

// DXT3 and DXT5 keep 8 bytes of alpha ahead of their colour block, which decodeColourBlock then
// reads from p + 8.
void decodeBlock(int format, const unsigned char* p, unsigned char block[16][4]) {
    if (format == DDS_FORMAT_DXT3) {
        decodeColourBlock(p + 8, block, false);
        decodeExplicitAlpha(p, block);
    } else if (format == DDS_FORMAT_DXT5) {
        decodeColourBlock(p + 8, block, false);
        decodeInterpolatedAlpha(p, block);
    } else {
        decodeColourBlock(p, block, format == DDS_FORMAT_DXT1);
    }
}

void decodeBlocks(int format, const unsigned char* src, size_t width, size_t height, unsigned char* dst) {
    // Partial blocks are rounded up, so a width of 5 gives 2 blocks across.
    const size_t across = (width + 3) / 4, down = (height + 3) / 4;
    for (size_t by = 0; by < down; ++by) {
        for (size_t bx = 0; bx < across; ++bx) {
            unsigned char block[16][4];
            decodeBlock(format, src + (by * across + bx) * blockBytes(format), block);
            // Pixels of an edge block that fall outside width or height are skipped, so dst is
            // never written past width x height x 4.
            for (size_t row = 0; row < 4 && by * 4 + row < height; ++row)
                for (size_t column = 0; column < 4 && bx * 4 + column < width; ++column)
                    std::memcpy(dst + ((by * 4 + row) * width + bx * 4 + column) * 4, block[row * 4 + column], 4);
        }
    }
}

}  // namespace

int DECODEDDSFormat(int format, unsigned char* src, int width, int height, char** out) {
    // Each failure returns before anything is written or freed.
    if (out == nullptr || *out == nullptr || src == nullptr || width < 0 || height < 0) return 0;
    unsigned char* dst = reinterpret_cast<unsigned char*>(*out);
    const size_t w = size_t(width), h = size_t(height), count = w * h;
    if (format == DDS_FORMAT_RGB) {
        for (size_t i = 0; i < count; ++i) {
            // Each 3-byte pixel is widened to 4 bytes, with 255 as its alpha.
            std::memcpy(dst + i * 4, src + i * 3, 3);
            dst[i * 4 + 3] = 255;
        }
    } else if (format == DDS_FORMAT_RGBA) {
        // Only this branch frees src; the other formats leave it with the caller.
        std::memcpy(dst, src, count * 4);
        delete[] src;
    } else {
        decodeBlocks(format, src, w, h, dst);
    }
    return 1;
}
