// Frame read-back and PNG encoding with libpng. The picture is encoded in
// memory and then written through the atomic file write, so a failed save
// leaves no file (and an older file of that name as it was).
#include "Platform/Host/PngWriter.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <EGL/egl.h>
#include <png.h>

#include "Platform/AtomicFile.h"
#include "Platform/Host/FrameReader.h"

namespace {

// libpng's write callback appends each chunk of encoded bytes to the vector passed through
// png_set_write_fn, so the whole PNG builds up in memory.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered outside the vector, so flushing has nothing to do.
void noFlush(png_structp) {}

// Encodes top-row-first RGB as an 8-bit RGB PNG.
bool encodePng(int width, int height, const std::vector<unsigned char>& rgb, std::vector<unsigned char>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back to this point. Both structs are freed there and the
    // call returns false, with out possibly holding part of a picture.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // rgb must hold width*height*3 bytes, and row r starts at r*width*3; row 2 of a 320-wide frame
    // starts at byte 1920.
    for (int row = 0; row < height; ++row)
        png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<size_t>(row) * width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writeAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Both the write and the close are checked, so a short write or a failing close fails the
    // save.
    FILE* f = fopenAtomic(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fcloseAtomic(f) == 0 && written;
}

}  // namespace

bool saveFramePng(const std::string& path, int width, int height, std::string& error) {
    // Checked first so that a missing context gets its own message rather than a failed read-back.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        error = "no GL context to read the frame from";
        return false;
    }
    std::vector<unsigned char> rgb;
    if (!readFrameRgb(width, height, rgb)) {
        error = "cannot read the frame back from GL";
        return false;
    }
    std::vector<unsigned char> png;
    if (!encodePng(width, height, rgb, png)) {
        error = "cannot encode the frame for " + path;
        return false;
    }
    if (!writeAtomically(path, png)) {
        // errno is taken at once, before building the message can change it.
        const int why = errno;
        error = "cannot create " + Platform::writeDestinationName(path) + ": " + Platform::whyNotWritten(why);
        return false;
    }
    return true;
}
