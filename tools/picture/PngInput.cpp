// Reading a PNG file as an R, G, B, A picture (libpng's simplified API).
#include "tools/picture/PngInput.h"

#include <png.h>

#include <cstring>

namespace qzk_picture {

bool readPng(const std::string& path, Picture& picture, std::string& error) {
    png_image image;
    // The simplified API needs a zeroed png_image with its version set before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = std::string("cannot read ") + path + ": " + image.message;
        return false;
    }
    // libpng converts any PNG layout to 8-bit R, G, B, A. Stride 0 below means packed rows, top
    // first, which is the layout Picture expects.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        error = std::string("cannot decode ") + path + ": " + image.message;
        // After a successful begin, a failed finish must free the image here.
        png_image_free(&image);
        return false;
    }
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba = std::move(rgba);
    return true;
}

}  // namespace qzk_picture
