// Frame read-back with glReadPixels.
#include "Platform/Host/FrameReader.h"

#include <cstddef>

#include <EGL/egl.h>
#include <GLES/gl.h>

bool readFrameRgb(int width, int height, std::vector<unsigned char>& rgb) {
    if (width <= 0 || height <= 0 || eglGetCurrentContext() == EGL_NO_CONTEXT) return false;
    // Errors left by earlier drawing are not the read-back's (GL keeps at
    // most one flag per error kind).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // RGBA is the one format every GL ES implementation reads back.
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    std::vector<unsigned char> rgba(w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgb.resize(w * h * 3);
    // GL rows run bottom-up; the picture's rows top-down.
    for (size_t y = 0; y < h; ++y) {
        const unsigned char* from = &rgba[(h - 1 - y) * w * 4];
        unsigned char* to = &rgb[y * w * 3];
        for (size_t x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) to[x * 3 + c] = from[x * 4 + c];
    }
    return true;
}
