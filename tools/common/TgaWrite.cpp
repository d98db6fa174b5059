// 32-bit TGA pictures from R, G, B, A pixels.
#include "tools/common/TgaWrite.h"

namespace qzk_tool {

std::string tgaBytes(unsigned width, unsigned height, const std::vector<uint8_t>& rgba) {
    std::string out(18, '\0');
    out[2] = 2;  // uncompressed true colour
    out[12] = static_cast<char>(width & 0xFF);
    out[13] = static_cast<char>(width >> 8);
    out[14] = static_cast<char>(height & 0xFF);
    out[15] = static_cast<char>(height >> 8);
    out[16] = 32;
    out[17] = 0x28;  // eight alpha bits, top row first
    out.reserve(18 + size_t(width) * height * 4);
    for (size_t i = 0; i + 3 < rgba.size() && i < size_t(width) * height * 4; i += 4) {
        out.push_back(static_cast<char>(rgba[i + 2]));
        out.push_back(static_cast<char>(rgba[i + 1]));
        out.push_back(static_cast<char>(rgba[i]));
        out.push_back(static_cast<char>(rgba[i + 3]));
    }
    return out;
}

}  // namespace qzk_tool
