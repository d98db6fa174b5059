// Pictures for the host's tests: saved PNG frames decoded by libpng.
#pragma once
#include <string>
#include <vector>

namespace host_test {

struct Picture {
    unsigned width = 0, height = 0;
    bool hasAlpha = true;
    std::vector<unsigned char> rgb;  // top row first
    const unsigned char* at(unsigned x, unsigned y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Decodes the PNG file with libpng's own reader as 8-bit RGB.
bool readPng(const std::string& path, Picture& out);

}  // namespace host_test
