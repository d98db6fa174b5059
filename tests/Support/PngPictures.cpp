// PNG decoding for the tests.
#include "tests/Support/PngPictures.h"

#include <png.h>

namespace qzk_test {

bool readPng(const std::filesystem::path& path, PngPicture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Taken from the file's own format, before the next lines overwrite image.format with the RGBA
    // layout the output asks for.
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    out.width = image.width;
    out.height = image.height;
    image.format = PNG_FORMAT_RGBA;
    // Sized after the format is set, at 4 bytes a pixel: a 3x2 picture takes 24 bytes.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng pack the rows at width times 4 bytes.
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

}  // namespace qzk_test
