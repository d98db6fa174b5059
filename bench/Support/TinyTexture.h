// A 2 x 2 texture for a benchmark's archive (red, green, blue, white),
// written as a PNG and converted by the picture tool as the game's data is.
#pragma once
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "bench/Support/ToolRun.h"

namespace qzk_bench {

// dir/NAME.png, then dir/NAME.tga; true when the tool succeeded.
inline bool writeTinyTexture(const std::filesystem::path& dir, const std::string& name) {
    const uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    std::filesystem::path png = dir / name, tga = dir / name;
    png += ".png";
    tga += ".tga";
    png_image_write_to_file(&image, png.c_str(), 0, rgba, 0, nullptr);
    return runTool("qzk_picture", png.string() + " " + tga.string());
}

}  // namespace qzk_bench
