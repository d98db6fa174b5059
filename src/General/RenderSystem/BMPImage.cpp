// Decoding BMP files held in memory, read from archive entries or files, and
// turning their pixels into the decoded-picture layout.
#include "General/RenderSystem/BMPImage.h"

#include <cstring>
#include <new>

#include "General/RenderSystem/PictureBytes.h"

namespace {

// The decoder never reads the pixel offset stored in the file header. It takes the palette, or
// else the pixels, to start right after the 14-byte file header and the 40-byte information
// header, at byte 54.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kHeadersSize = 54;
constexpr size_t kPaletteBytes = 1024;
constexpr uint16_t kMagic = 0x4D42;  // "BM"

// Stored entries are B, G, R, then a fourth byte. Each is rewritten as R, G, B and a constant 4,
// and the stored fourth byte is dropped. The caller checks first that all 1024 bytes are present.
void readPalette(const unsigned char* src, BMPFile* out) {
    for (int i = 0; i < 256; ++i) {
        out->palette[i][0] = src[i * 4 + 2];
        out->palette[i][1] = src[i * 4 + 1];
        out->palette[i][2] = src[i * 4 + 0];
        out->palette[i][3] = 4;
    }
}

}  // namespace

// These are little-endian fields at offsets 4, 8 and 14 of the information header. They are only
// valid after the header bytes have been copied in.
int32_t BMPFile::width() const { return static_cast<int32_t>(PictureBytes::le32(infoHeader + 4)); }
int32_t BMPFile::height() const { return static_cast<int32_t>(PictureBytes::le32(infoHeader + 8)); }
uint16_t BMPFile::bitCount() const { return PictureBytes::le16(infoHeader + 14); }

int LoadBMPFromMemory(const void* data, size_t length, BMPFile* out) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    if (out == nullptr || p == nullptr) return -2;
    // The magic is checked before the header length. A short buffer that starts with "BM" gives
    // -2, while one shorter than 2 bytes or with other magic gives -4.
    if (length < 2 || PictureBytes::le16(p) != kMagic) return -4;
    if (length < kHeadersSize) return -2;
    // Parsing goes into a local record, so *out is untouched whenever a nonzero code is returned.
    BMPFile file;
    std::memcpy(file.fileHeader, p, kFileHeaderSize);
    std::memcpy(file.infoHeader, p + kFileHeaderSize, sizeof file.infoHeader);
    int32_t width = file.width();
    int32_t height = file.height();
    if (width < 0 || height < 0) return -2;
    size_t offset = kHeadersSize;
    if (file.bitCount() == 8) {
        // length is at least 54 here, so the subtraction cannot wrap.
        if (length - kHeadersSize < kPaletteBytes) return -2;
        readPalette(p + kHeadersSize, &file);
        offset += kPaletteBytes;
    }
    // The product is taken in 64 bits, with rows packed without padding. For example, 100 x 50 at
    // 24 bits gives 15000 bytes. Bit counts under 8 give 0 bytes per pixel and a total of 0.
    uint64_t total = uint64_t(width) * uint64_t(height) * (file.bitCount() / 8);
    if (total > length - offset) return -2;
    // At least one byte is allocated, so a zero-sized image still gets a buffer. With nothrow, a
    // failed allocation returns -1 instead of throwing.
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[total > 0 ? total : 1]);
    if (!pixels) return -1;
    if (total > 0) std::memcpy(pixels.get(), p + offset, total);
    std::memcpy(out->fileHeader, file.fileHeader, sizeof file.fileHeader);
    std::memcpy(out->infoHeader, file.infoHeader, sizeof file.infoHeader);
    std::memcpy(out->palette, file.palette, sizeof file.palette);
    out->pixels = std::move(pixels);
    out->length = static_cast<size_t>(total);
    return 0;
}

int LoadBMPFile(waf_file* entry, BMPFile* out) {
    PictureBytes::Buffer bytes;
    int read = PictureBytes::readEntry(entry, bytes);
    // -1 from the reader means the bytes could not be read whole, reported as -2. Other nonzero
    // codes, such as -3, pass through.
    if (read == -1) return -2;
    if (read != 0) return read;
    return LoadBMPFromMemory(bytes.data.get(), bytes.length, out);
}

int LoadBMPFile(const char* path, BMPFile* out) {
    PictureBytes::Buffer bytes;
    int read = PictureBytes::readFile(path, bytes);
    if (read == -1) return -2;
    if (read != 0) return read;
    return LoadBMPFromMemory(bytes.data.get(), bytes.length, out);
}

// Only the pixels are freed. The headers and palette stay readable.
void UnloadBMPFile(BMPFile* file) {
    if (file == nullptr) return;
    file->pixels.reset();
    file->length = 0;
}

int ConvertBMPFile(const BMPFile& file, BMPData* out) {
    unsigned bits = file.bitCount();
    if (out == nullptr || (bits != 24 && bits != 32)) return -2;
    unsigned bytes = bits / 8;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[file.length > 0 ? file.length : 1]);
    if (!pixels) return -1;
    const unsigned char* src = file.pixels.get();
    unsigned char* dst = pixels.get();
    // Each whole pixel is reordered in place in the new buffer. For example, the 24-bit bytes 10,
    // 20, 30 (B, G, R) become 30, 20, 10.
    for (size_t i = 0; i + bytes <= file.length; i += bytes) {
        if (bytes == 3) {
            dst[i] = src[i + 2];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i];
        } else {
            // The 32-bit B, G, R, A at i..i+3 becomes A, R, G, B.
            dst[i] = src[i + 3];
            dst[i + 1] = src[i + 2];
            dst[i + 2] = src[i + 1];
            dst[i + 3] = src[i];
        }
    }
    // The loader rejected negative sizes, so these casts keep the values.
    out->width = static_cast<uint32_t>(file.width());
    out->height = static_cast<uint32_t>(file.height());
    out->bitsPerPixel = bits;
    out->paletteType = 0;
    out->pixelFormat = 0;
    out->pixels = std::move(pixels);
    out->length = file.length;
    return 0;
}
