// BMP pictures: the file header, the information header, the palette of an
// 8-bit file and the pixel rows as stored (bottom row first for the usual
// positive height, rows packed without padding).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "General/RenderSystem/Image/BMPData.h"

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
// Reads the entry or file and converts it as ConvertBMPFile: 0; -2 when it
// cannot be read or decoded; -5 for a bit count other than 24 and 32.
int LoadBMPFile(waf_file* entry, BMPData* out);
int LoadBMPFile(const char* path, BMPData* out);

// Converters of one bit count each: false unless the file has it; otherwise
// a new pixel array in out with the file's width and height, rows in the
// file's order. 32 bits become A, R, G, B; 24 bits R, G, B; an 8-bit index
// the R, G, B of its palette entry; a 16-bit pixel (5 bits each of red,
// green and blue, blue lowest, top bit free) R, G, B with each 5-bit value
// widened to 8 bits (v << 3 | v >> 2, so 31 gives 255).
bool LoadBMPDataBit32(BMPFile* file, BMPData* out);
bool LoadBMPDataBit24(BMPFile* file, BMPData* out);
bool LoadBMPDataBit8_To_24(BMPFile* file, BMPData* out);
bool LoadBMPDataBit16_To_24(BMPFile* file, BMPData* out);

// Reverses the order of the rows (width x bits / 8 bytes each) in place;
// false for a record without pixels or when they are shorter than the rows.
bool FlipBMPData(BMPData* data);

// Writes a 24-bit R, G, B or 32-bit A, R, G, B picture as a BMP file through
// the atomic write: the 14-byte file header, the 40-byte information header
// and the rows as the record holds them, packed without padding, each pixel
// stored in the file's B, G, R (A) order so that reading the file back gives
// the record again. False for other bit counts, missing pixels or a file
// that cannot be written.
bool SaveBMPData(const char* path, const BMPData* data);
bool SaveBMPPixels(const char* path, uint32_t width, uint32_t height, uint32_t bits, const unsigned char* pixels,
                   size_t length);
