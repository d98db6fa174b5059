// BMPData: a decoded picture as the texture manager takes it (size, bits per
// pixel, palette kind, pixel format index and the pixel bytes), and the
// lengths every reader and upload derives from those numbers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct BMPData {
    uint32_t width = 0;
    uint32_t height = 0;
    // For a paletted picture, the bits of one palette entry.
    uint32_t bitsPerPixel = 0;
    // 0 none, 1 sixteen entries with 4-bit indices, 2 256 entries with 8-bit indices.
    uint32_t paletteType = 0;
    // Index into UDImage::PreDefinePixelFormatTable; 0 for TGA and BMP pictures.
    uint32_t pixelFormat = 0;
    std::unique_ptr<unsigned char[]> pixels;
    // Bytes held in pixels.
    size_t length = 0;

    // Zeroes every number and frees the pixels.
    void Clear();
};

// Frees the pixels of the record.
void UnloadBMPData(BMPData* data);

namespace PictureLength {

// Palette types a picture may have.
constexpr uint32_t kNoPalette = 0;
constexpr uint32_t kPalette16 = 1;
constexpr uint32_t kPalette256 = 2;

// Bytes of the palette: 16 or 256 entries of bits / 8 bytes; 0 without palette.
uint64_t paletteBytes(uint32_t paletteType, uint32_t bits);
// Bytes of the pixel data of a width x height picture, in 64 bits so that no
// header can wrap it: (w x h x bits) >> 3 without palette; the palette then
// one 4-bit index per texel (rounded up to whole bytes) or one byte per texel.
// -1 for an unknown palette type.
int64_t pixelBytes(uint32_t width, uint32_t height, uint32_t bits, uint32_t paletteType);

}  // namespace PictureLength
