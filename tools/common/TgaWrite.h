// Writing 32-bit true-colour TGA pictures (image type 2, top row first) from
// R, G, B, A pixels, the page format of the font and sprite writers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qzk_tool {

// The file bytes of a width x height picture; rgba holds 4 bytes per pixel,
// top row first.
std::string tgaBytes(unsigned width, unsigned height, const std::vector<uint8_t>& rgba);

}  // namespace qzk_tool
