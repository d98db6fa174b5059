// PNG files read back by the tests (saved frames, the sample title's
// pictures), decoded by libpng's own reader rather than the game's.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Support/Rgba.h"

namespace qzk_test {

struct PngPicture {
    unsigned width = 0, height = 0;
    bool hasAlpha = true;              // whether the file has an alpha channel
    std::vector<unsigned char> rgba;  // 8-bit R, G, B, A; top row first
    // The pixel's four bytes.
    const unsigned char* at(unsigned x, unsigned y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    Rgba pixel(unsigned x, unsigned y) const {
        const unsigned char* p = at(x, y);
        return Rgba{p[0], p[1], p[2], p[3]};
    }
};

// Decodes the PNG file as 8-bit RGBA (alpha 255 where the file has none);
// false when it cannot be read.
bool readPng(const std::filesystem::path& path, PngPicture& out);

}  // namespace qzk_test
