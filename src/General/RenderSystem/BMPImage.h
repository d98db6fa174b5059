// BMP pictures: the file header, the information header, the palette of an
// 8-bit file and the pixel rows as stored (bottom row first for the usual
// positive height, rows packed without padding).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "General/RenderSystem/BMPData.h"

struct waf_file;

struct BMPFile {
    unsigned char fileHeader[14] = {};
    unsigned char infoHeader[40] = {};
    // Entries R, G, B and 4, filled for 8-bit files.
    unsigned char palette[256][4] = {};
    std::unique_ptr<unsigned char[]> pixels;
    size_t length = 0;

    int32_t width() const;
    int32_t height() const;
    uint16_t bitCount() const;
};

// A whole BMP file of length bytes: 0; -4 unless it starts with "BM"; -2 for
// headers, a palette or pixels that would pass the end of the buffer, or a
// negative width or height; -1 when the pixels cannot be allocated.
int LoadBMPFromMemory(const void* data, size_t length, BMPFile* out);
// -3 for a null entry or a file that cannot be opened; -2 when the bytes
// cannot be read whole (or the file is empty); otherwise the decoder's result.
int LoadBMPFile(waf_file* entry, BMPFile* out);
int LoadBMPFile(const char* path, BMPFile* out);
// Frees the file's pixels.
void UnloadBMPFile(BMPFile* file);

// Turns 24-bit B, G, R pixels into R, G, B and 32-bit B, G, R, A into A, R,
// G, B in a new record; -2 for any other bit count.
int ConvertBMPFile(const BMPFile& file, BMPData* out);
