// Encoders of the game's picture files from an R, G, B, A picture: UDI (any
// pixel format, paletted or not, stored or zlib-packed), TGA (plain or
// run-length, 24 or 32 bits) and BMP (24 or 32 bits).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qzk_picture {

// Texels R, G, B, A, top row first.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

struct UdiOptions {
    uint32_t pixelFormat = 0;  // 0 A8R8G8B8, 1 R8G8B8A8, 2 R5G5B5A1, 3 R5G6B5, 4 R4G4B4A4, 5 L8A8
    uint32_t bits = 32;        // pixel format 0 only: 24 or 32
    uint32_t paletteType = 0;  // 0 none, 1 sixteen entries, 2 256 entries
    bool zlib = false;
};

// The pixel format's index for its name (as in "R5G6B5"); -1 for none.
int pixelFormatByName(const std::string& name);

// Each returns the file's bytes, or an empty string with error set.
std::string encodeUdi(const Picture& picture, const UdiOptions& options, std::string& error);
std::string encodeTga(const Picture& picture, uint32_t bits, bool runLength, bool bottomUp, std::string& error);
std::string encodeBmp(const Picture& picture, uint32_t bits, bool topRowFirst, std::string& error);

}  // namespace qzk_picture
