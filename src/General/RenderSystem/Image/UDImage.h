// The game's own picture format, UDI: a 36-byte header and the pixel data,
// stored as it is or as one zlib stream, in the layout GL takes for its pixel
// format (paletted data as the palette followed by the indices).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "General/RenderSystem/Image/BMPData.h"

struct waf_file;

namespace UDImage {

// The tag at the start of every file, compared as a zero-terminated string.
extern const char HEADER_TAG[4];
constexpr size_t kHeaderSize = 36;
// The longest path the file reader takes (its buffer held 512 bytes).
constexpr size_t kMaxPathLength = 511;

struct PixelFormat {
    const char* name;
    const char* description;
    // Bits of one pixel (or palette entry) that GL takes for this format.
    uint32_t bits;
};
constexpr uint32_t kPixelFormatCount = 6;
extern const PixelFormat PreDefinePixelFormatTable[kPixelFormatCount];

// Header fields at their byte offsets.
struct Header {
    uint32_t unpackedSize = 0;  // 36 + bytes of the unpacked data
    uint32_t fileSize = 0;      // 36 + bytes of the stored data
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t compression = 0;  // 0 stored, 1 zlib
    uint8_t pixelFormat = 0;
    uint8_t bits = 0;
    uint8_t paletteType = 0;
    uint32_t format = 0;  // the word at 24: pixel format, bits, spare byte, palette type
    uint32_t spare1 = 0;
    uint32_t spare2 = 0;
};

// A UDI file as read: its header numbers and the owned unpacked data.
class UserDefineImage {
public:
    // From an archive entry or a file: the file size field must equal the
    // entry's or file's size. True on success; on failure nothing is kept.
    bool Load(waf_file* entry);
    bool Load(const char* path);
    void Clear();

    const Header& header() const { return mHeader; }
    const unsigned char* data() const { return mData.get(); }
    size_t dataLength() const { return mLength; }

private:
    Header mHeader;
    std::unique_ptr<unsigned char[]> mData;
    size_t mLength = 0;
};

// Why a header or its data is refused: 0 when it is sound. With
// sizeMustMatch the file size field must equal length, otherwise it must
// not pass it.
int decode(const unsigned char* file, size_t length, bool sizeMustMatch, Header& header,
           std::unique_ptr<unsigned char[]>& unpacked, size_t& unpackedLength);

}  // namespace UDImage

// Decode a UDI entry or file into the record: 0, or -2 on any failure.
int LoadUDIFile(waf_file* entry, BMPData* out);
int LoadUDIFile(const char* path, BMPData* out);
// A whole UDI file of length bytes held in memory: 0, or -2 on any failure
// (the stored data must lie within the buffer); the whole unpacked data
// becomes the pixels.
int LoadUDIFromMemory(const void* data, size_t length, BMPData* out);
