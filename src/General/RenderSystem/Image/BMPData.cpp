// Clearing a decoded picture and the length rules of its pixel data.
#include "General/RenderSystem/Image/BMPData.h"

// Unlike UnloadBMPData, this also zeroes the size, bit count, palette kind and format index, so
// the record reads as an empty picture afterwards.
void BMPData::Clear() {
    width = height = bitsPerPixel = paletteType = pixelFormat = 0;
    pixels.reset();
    length = 0;
}

// Only the pixels and their length are dropped; width, height and the other numbers stay as they
// were.
void UnloadBMPData(BMPData* data) {
    if (data == nullptr) return;
    data->pixels.reset();
    data->length = 0;
}

namespace PictureLength {

uint64_t paletteBytes(uint32_t paletteType, uint32_t bits) {
    // An entry takes bits / 8 bytes, so kPalette256 with 32-bit entries gives 256 x 4 = 1024
    // bytes.
    uint64_t entry = bits / 8;
    if (paletteType == kPalette16) return 16 * entry;
    if (paletteType == kPalette256) return 256 * entry;
    return 0;
}

int64_t pixelBytes(uint32_t width, uint32_t height, uint32_t bits, uint32_t paletteType) {
    uint64_t texels = uint64_t(width) * height;
    switch (paletteType) {
        case kNoPalette: return static_cast<int64_t>((texels * bits) >> 3);
        // (texels + 1) / 2 rounds an odd texel count up: 3 x 3 = 9 texels need 5 index bytes after
        // the palette.
        case kPalette16: return static_cast<int64_t>(paletteBytes(paletteType, bits) + (texels + 1) / 2);
        case kPalette256: return static_cast<int64_t>(paletteBytes(paletteType, bits) + texels);
        default: return -1;
    }
}

}  // namespace PictureLength
