// TGA pictures: uncompressed (image type 2) and run-length (image type 10)
// true colour without identification field or colour map. Pixels come out as
// R, G, B (24 bits) or A, R, G, B (32 bits), top row first.
#pragma once
#include <cstddef>

#include "General/RenderSystem/Image/BMPData.h"

struct waf_file;

// The first 12 header bytes of the two accepted kinds.
extern const unsigned char g_ucUTGAcompare[12];
extern const unsigned char g_ucCTGAcompare[12];

// A whole TGA file of length bytes: 0; -2 for a header of another kind, data
// that would pass the end of the buffer, a run-length picture of other than
// 24 or 32 bits or a packet that would run past the picture; -1 when the
// pixels cannot be allocated.
int LoadTGAFromMemory(const void* data, size_t length, BMPData* out);
// -3 for a null entry or a file that cannot be opened; -2 when the bytes
// cannot be read whole (or the file is empty); otherwise the decoder's result.
int LoadTGAFile(waf_file* entry, BMPData* out);
int LoadTGAFile(const char* path, BMPData* out);

// Writes a 32-bit A, R, G, B picture as an uncompressed TGA file, top row
// first (descriptor 0x28: 8 alpha bits, top row first), through the atomic
// write; each pixel is stored in the file's B, G, R, A order, so that
// reading the file back gives the record again. False for other bit counts,
// missing pixels or a file that cannot be written.
bool SaveTGA32Data(const char* path, const BMPData* data);
