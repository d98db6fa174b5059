// Decoding TGA pictures held in memory, read from archive entries or files.
#include "General/RenderSystem/Image/TGAImage.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "General/RenderSystem/Image/PictureBytes.h"

// A file is accepted only if its first 12 header bytes equal one of these two, byte for byte. Both
// require no ID field, no colour map and a zero origin. The third byte is the image type: 2 for
// plain data and 10 for run-length data.
const unsigned char g_ucUTGAcompare[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const unsigned char g_ucCTGAcompare[12] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {

constexpr size_t kHeaderSize = 18;
// This is bit 5 of the descriptor. When it is clear, the first stored row is the bottom one, so
// the rows are flipped after decoding.
constexpr unsigned kTopRowFirst = 0x20;
// A run-length packet yields at most this many pixels.
constexpr uint64_t kMaxPacketPixels = 128;

// Writes one stored pixel (B, G, R or B, G, R, A) in the delivered order.
void putPixel(unsigned char* dst, const unsigned char* src, unsigned bytes) {
    // Three stored bytes B, G, R become R, G, B. Four stored bytes B, G, R, A are reversed into A,
    // R, G, B. Any other size is copied as stored.
    if (bytes == 3) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
    } else if (bytes == 4) {
        dst[0] = src[3];
        dst[1] = src[2];
        dst[2] = src[1];
        dst[3] = src[0];
    } else {
        std::memcpy(dst, src, bytes);
    }
}

int decodePlain(const unsigned char* src, size_t available, uint64_t pixels, unsigned bytes, unsigned char* dst) {
    // This is checked again here so that the loop never reads past the data; for example, a 4 by 4
    // picture at 32 bits needs 64 bytes after the header.
    if (pixels * bytes > available) return -2;
    // Depths under 8 bits give 0 bytes per pixel, so nothing is decoded and the result is an empty
    // pixel buffer.
    if (bytes == 0) return 0;
    for (uint64_t i = 0; i < pixels; ++i) putPixel(dst + i * bytes, src + i * bytes, bytes);
    return 0;
}

int decodeRunLength(const unsigned char* src, size_t available, uint64_t pixels, unsigned bytes,
                    unsigned char* dst) {
    size_t at = 0;
    uint64_t done = 0;
    while (done < pixels) {
        if (at >= available) return -2;
        // With the top bit of h set, one pixel value is repeated h - 127 times (128 gives 1, 255
        // gives 128). Otherwise h + 1 raw values follow (0 gives 1, 127 gives 128).
        unsigned h = src[at++];
        bool repeat = h >= 128;
        uint64_t count = repeat ? h - 127 : h + 1;
        uint64_t needed = repeat ? bytes : count * bytes;
        // A packet that would write past the picture or read past the data fails the whole decode.
        // Since at is at most available here, available - at cannot wrap.
        if (done + count > pixels || needed > available - at) return -2;
        for (uint64_t i = 0; i < count; ++i)
            putPixel(dst + (done + i) * bytes, src + at + (repeat ? 0 : i * bytes), bytes);
        at += needed;
        done += count;
    }
    return 0;
}

void flipRows(unsigned char* pixels, uint64_t rowBytes, uint32_t rows) {
    if (rowBytes == 0 || rows < 2) return;
    // Rows are swapped pairwise from both ends inward; with 5 rows, 0 swaps with 4 and 1 with 3,
    // and row 2 stays where it is.
    for (uint32_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = pixels + top * rowBytes;
        unsigned char* b = pixels + bottom * rowBytes;
        for (uint64_t i = 0; i < rowBytes; ++i) {
            unsigned char t = a[i];
            a[i] = b[i];
            b[i] = t;
        }
    }
}

}  // namespace

int LoadTGAFromMemory(const void* data, size_t length, BMPData* out) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    if (out == nullptr || p == nullptr || length < kHeaderSize) return -2;
    bool plain = std::memcmp(p, g_ucUTGAcompare, 12) == 0;
    bool runLength = std::memcmp(p, g_ucCTGAcompare, 12) == 0;
    if (!plain && !runLength) return -2;
    // Width and height are 16-bit fields, so each is at most 65535, and their product and byte
    // count fit in 64 bits.
    uint32_t width = PictureBytes::le16(p + 12);
    uint32_t height = PictureBytes::le16(p + 14);
    uint32_t bits = p[16];
    unsigned descriptor = p[17];
    unsigned bytes = bits / 8;
    uint64_t pixels = uint64_t(width) * height;
    size_t available = length - kHeaderSize;
    if (runLength && bits != 24 && bits != 32) return -2;
    // Each packet takes at least a header byte and one pixel value.
    if (runLength && pixels > (available / (1 + bytes)) * kMaxPacketPixels) return -2;
    // Plain data must hold every pixel; any bytes after them are ignored.
    if (plain && pixels * bytes > available) return -2;
    uint64_t total = pixels * bytes;
    // At least one byte is allocated, so a zero-pixel picture is not mistaken for an allocation
    // failure.
    std::unique_ptr<unsigned char[]> dst(new (std::nothrow) unsigned char[total > 0 ? total : 1]);
    if (!dst) return -1;
    const unsigned char* src = p + kHeaderSize;
    int result = plain ? decodePlain(src, available, pixels, bytes, dst.get())
                       : decodeRunLength(src, available, pixels, bytes, dst.get());
    // On a decode failure out is left unchanged; it is filled only after decoding and flipping
    // succeed.
    if (result != 0) return result;
    if ((descriptor & kTopRowFirst) == 0) flipRows(dst.get(), uint64_t(width) * bytes, height);
    out->width = width;
    out->height = height;
    out->bitsPerPixel = bits;
    // TGA pictures carry no palette or format index, so both are 0 in the record.
    out->paletteType = 0;
    out->pixelFormat = 0;
    out->pixels = std::move(dst);
    out->length = static_cast<size_t>(total);
    return 0;
}

int LoadTGAFile(waf_file* entry, BMPData* out) {
    PictureBytes::Buffer bytes;
    int read = PictureBytes::readEntry(entry, bytes);
    // A failed read-buffer allocation is reported as -2, so callers see -1 only from the pixel
    // allocation.
    if (read == -1) return -2;
    if (read != 0) return read;
    return LoadTGAFromMemory(bytes.data.get(), bytes.length, out);
}

int LoadTGAFile(const char* path, BMPData* out) {
    PictureBytes::Buffer bytes;
    int read = PictureBytes::readFile(path, bytes);
    if (read == -1) return -2;
    if (read != 0) return read;
    return LoadTGAFromMemory(bytes.data.get(), bytes.length, out);
}

bool SaveTGA32Data(const char* path, const BMPData* data) {
    // The width and height must fit the header's 16-bit fields.
    if (data == nullptr || data->bitsPerPixel != 32 || data->width > 0xFFFF || data->height > 0xFFFF) return false;
    const uint64_t pixelBytes = uint64_t(data->width) * data->height * 4;
    // The record may hold more bytes than the picture; only the first width x height x 4 are
    // written.
    if (pixelBytes > data->length || (pixelBytes > 0 && data->pixels == nullptr)) return false;
    // The buffer is value-initialised, so every header byte not set below is 0: no ID field, no
    // colour map and a zero origin.
    std::unique_ptr<unsigned char[]> file(new (std::nothrow) unsigned char[size_t(kHeaderSize + pixelBytes)]());
    if (!file) return false;
    unsigned char* h = file.get();
    // Image type 2, so the file matches the plain-data compare bytes on reading.
    h[2] = 2;
    h[12] = static_cast<unsigned char>(data->width);
    h[13] = static_cast<unsigned char>(data->width >> 8);
    h[14] = static_cast<unsigned char>(data->height);
    h[15] = static_cast<unsigned char>(data->height >> 8);
    h[16] = 32;
    h[17] = 0x28;
    const unsigned char* src = data->pixels.get();
    for (uint64_t i = 0; i < pixelBytes; i += 4) {
        unsigned char* d = h + kHeaderSize + i;
        d[0] = src[i + 3];
        d[1] = src[i + 2];
        d[2] = src[i + 1];
        d[3] = src[i];
    }
    return PictureBytes::writeFile(path, file.get(), size_t(kHeaderSize + pixelBytes));
}
