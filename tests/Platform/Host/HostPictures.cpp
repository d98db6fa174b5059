// PNG decoding for the host's tests.
#include "tests/Platform/Host/HostPictures.h"

#include <png.h>

namespace host_test {

bool readPng(const std::string& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // hasAlpha must be read from the file's own format here, before format is overwritten to ask
    // for RGB.
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    out.width = image.width;
    out.height = image.height;
    image.format = PNG_FORMAT_RGB;
    // The format is set to RGB first, so the size is width * height * 3 bytes: 320 x 240 gives
    // 230400.
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 packs the rows top row first, as Picture::at expects.
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

}  // namespace host_test
