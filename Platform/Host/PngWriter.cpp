// Frame read-back and PNG encoding with libpng.
#include "Platform/Host/PngWriter.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <png.h>

namespace {

// Writes the frame as 8-bit RGB: the screen shows no alpha, so the saved
// picture does not carry the frame buffer's alpha either.
bool writePng(FILE* f, int width, int height, const std::vector<unsigned char>& rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // GL rows run bottom-up; PNG rows top-down.
    for (int row = height - 1; row >= 0; --row)
        png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<size_t>(row) * width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Reads the frame as RGBA (the one format every GL ES implementation reads
// back) and drops the alpha bytes; false when GL reports an error.
bool readFrame(int width, int height, std::vector<unsigned char>& rgb) {
    // Errors left by earlier drawing are not the read-back's (GL keeps at
    // most one flag per error kind).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t p = 0, n = static_cast<size_t>(width) * height; p < n; ++p)
        for (int c = 0; c < 3; ++c) rgb[p * 3 + c] = rgba[p * 4 + c];
    return true;
}

}  // namespace

bool saveFramePng(const std::string& path, int width, int height, std::string& error) {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        error = "no GL context to read the frame from";
        return false;
    }
    std::vector<unsigned char> rgb;
    if (width <= 0 || height <= 0 || !readFrame(width, height, rgb)) {
        error = "cannot read the frame back from GL";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        error = "cannot create " + path;
        return false;
    }
    bool ok = writePng(f, width, height, rgb);
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::remove(path.c_str());  // no half-written picture is left behind
        error = "cannot write " + path;
    }
    return ok;
}
