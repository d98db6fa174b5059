// Decoding BMP files held in memory, read from archive entries or files, and
// turning their pixels into the decoded-picture layout.
#include "General/RenderSystem/Image/BMPImage.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "General/RenderSystem/Image/PictureBytes.h"

namespace {

// The information header follows the 14-byte file header, so an 8-bit palette or the pixels start
// at byte 54.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kHeadersSize = 54;
// An 8-bit file's palette holds 256 entries of four bytes, stored B, G, R and a fourth byte.
constexpr size_t kPaletteBytes = 1024;
constexpr uint16_t kMagic = 0x4D42;  // "BM"

// Reorders each stored B, G, R entry to R, G, B and writes 4 as the fourth byte, whatever the file
// holds there.
void readPalette(const unsigned char* src, BMPFile* out) {
    for (int i = 0; i < 256; ++i) {
        out->palette[i][0] = src[i * 4 + 2];
        out->palette[i][1] = src[i * 4 + 1];
        out->palette[i][2] = src[i * 4 + 0];
        out->palette[i][3] = 4;
    }
}

}  // namespace

// Width, height and bit count are read from the little-endian fields at offsets 4, 8 and 14 of the
// information header.
int32_t BMPFile::width() const { return static_cast<int32_t>(PictureBytes::le32(infoHeader + 4)); }
int32_t BMPFile::height() const { return static_cast<int32_t>(PictureBytes::le32(infoHeader + 8)); }
uint16_t BMPFile::bitCount() const { return PictureBytes::le16(infoHeader + 14); }

// Everything is decoded into a local record and copied into out only after every check has passed,
// so a failed load leaves out unchanged.
int LoadBMPFromMemory(const void* data, size_t length, BMPFile* out) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    if (out == nullptr || p == nullptr) return -2;
    // Fewer than 2 bytes or no "BM" gives -4; a buffer with the magic but shorter than 54 bytes
    // gives -2.
    if (length < 2 || PictureBytes::le16(p) != kMagic) return -4;
    if (length < kHeadersSize) return -2;
    BMPFile file;
    std::memcpy(file.fileHeader, p, kFileHeaderSize);
    std::memcpy(file.infoHeader, p + kFileHeaderSize, sizeof file.infoHeader);
    int32_t width = file.width();
    int32_t height = file.height();
    if (width < 0 || height < 0) return -2;
    size_t offset = kHeadersSize;
    if (file.bitCount() == 8) {
        // length is at least 54 here, so this subtraction cannot wrap.
        if (length - kHeadersSize < kPaletteBytes) return -2;
        readPalette(p + kHeadersSize, &file);
        offset += kPaletteBytes;
    }
    // Rows are taken as packed, bits / 8 bytes per pixel: a 3 x 2 picture of 24 bits needs 18
    // bytes.
    uint64_t total = uint64_t(width) * uint64_t(height) * (file.bitCount() / 8);
    // offset is no more than length at this point, so the remaining byte count does not wrap.
    if (total > length - offset) return -2;
    // At least one byte is allocated, so a picture with no pixels still gets a non-null array.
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
    // A reader result of -1 becomes -2; any other nonzero result is passed on as it is.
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

void UnloadBMPFile(BMPFile* file) {
    if (file == nullptr) return;
    file->pixels.reset();
    file->length = 0;
}

// Each pixel's bytes are reversed within the pixel: B, G, R becomes R, G, B, and B, G, R, A
// becomes A, R, G, B.
int ConvertBMPFile(const BMPFile& file, BMPData* out) {
    unsigned bits = file.bitCount();
    if (out == nullptr || (bits != 24 && bits != 32)) return -2;
    unsigned bytes = bits / 8;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[file.length > 0 ? file.length : 1]);
    if (!pixels) return -1;
    const unsigned char* src = file.pixels.get();
    unsigned char* dst = pixels.get();
    // Only whole pixels are visited: i + bytes <= file.length keeps every read and write inside
    // both arrays.
    for (size_t i = 0; i + bytes <= file.length; i += bytes) {
        if (bytes == 3) {
            dst[i] = src[i + 2];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i];
        } else {
            dst[i] = src[i + 3];
            dst[i + 1] = src[i + 2];
            dst[i + 2] = src[i + 1];
            dst[i + 3] = src[i];
        }
    }
    // For a file decoded by LoadBMPFromMemory, width and height are not negative, so these casts
    // keep their values.
    out->width = static_cast<uint32_t>(file.width());
    out->height = static_cast<uint32_t>(file.height());
    out->bitsPerPixel = bits;
    out->paletteType = 0;
    out->pixelFormat = 0;
    out->pixels = std::move(pixels);
    out->length = file.length;
    return 0;
}

namespace {

// Source is either an archive entry or a path, and it selects the matching LoadBMPFile overload.
template <class Source>
int loadConverted(Source source, BMPData* out) {
    BMPFile file;
    if (out == nullptr || LoadBMPFile(source, &file) != 0) return -2;
    const unsigned bits = file.bitCount();
    // Other bit counts give -5 here, before ConvertBMPFile could return -2 for them.
    if (bits != 24 && bits != 32) return -5;
    return ConvertBMPFile(file, out);
}

}  // namespace

int LoadBMPFile(waf_file* entry, BMPData* out) { return loadConverted(entry, out); }

int LoadBMPFile(const char* path, BMPData* out) { return loadConverted(path, out); }

namespace {

// Runs convert(src pixel, dst pixel) over every pixel of a file of the given
// bit count into a new record of outBits; false unless the file has that
// bit count and holds all its pixels.
template <class Convert>
bool convertPixels(BMPFile* file, BMPData* out, unsigned bits, unsigned outBits, Convert convert) {
    if (file == nullptr || out == nullptr || file->bitCount() != bits) return false;
    // Both sides pass through uint32_t so the product is taken in 64 bits: 4096 x 4096 gives
    // 16777216 pixels.
    const uint64_t count = uint64_t(uint32_t(file->width())) * uint32_t(file->height());
    const unsigned inBytes = bits / 8, outBytes = outBits / 8;
    // The file must hold at least count x inBytes bytes; longer pixel data is accepted, shorter is
    // refused.
    if (count * inBytes > file->length || (count > 0 && file->pixels == nullptr)) return false;
    const uint64_t length = count * outBytes;
    // This limit only matters where size_t is narrower than 64 bits.
    if (length > SIZE_MAX) return false;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[length > 0 ? size_t(length) : 1]);
    if (!pixels) return false;
    // Pixels are visited in stored order, so rows keep the file's order until FlipBMPData reverses
    // them.
    for (uint64_t i = 0; i < count; ++i) convert(file->pixels.get() + i * inBytes, pixels.get() + i * outBytes);
    out->width = uint32_t(file->width());
    out->height = uint32_t(file->height());
    out->bitsPerPixel = outBits;
    out->paletteType = 0;
    out->pixelFormat = 0;
    out->pixels = std::move(pixels);
    out->length = size_t(length);
    return true;
}

// Copies the top bits into the low ones: 31 gives 255, 16 gives 132 and 0 gives 0.
unsigned char widen5(unsigned v) { return static_cast<unsigned char>((v << 3) | (v >> 2)); }

}  // namespace

bool LoadBMPDataBit32(BMPFile* file, BMPData* out) {
    // Reading B, G, R, A in reverse order gives A, R, G, B.
    return convertPixels(file, out, 32, 32, [](const unsigned char* s, unsigned char* d) {
        d[0] = s[3];
        d[1] = s[2];
        d[2] = s[1];
        d[3] = s[0];
    });
}

bool LoadBMPDataBit24(BMPFile* file, BMPData* out) {
    return convertPixels(file, out, 24, 24, [](const unsigned char* s, unsigned char* d) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
    });
}

bool LoadBMPDataBit8_To_24(BMPFile* file, BMPData* out) {
    // The lambda captures file so that it can look up the palette, whose first three bytes
    // readPalette stored as R, G, B.
    return convertPixels(file, out, 8, 24,
                         [file](const unsigned char* s, unsigned char* d) { std::memcpy(d, file->palette[s[0]], 3); });
}

bool LoadBMPDataBit16_To_24(BMPFile* file, BMPData* out) {
    return convertPixels(file, out, 16, 24, [](const unsigned char* s, unsigned char* d) {
        // Red is bits 10 to 14, green bits 5 to 9 and blue bits 0 to 4, so 0x7FFF becomes 255,
        // 255, 255.
        const unsigned v = PictureBytes::le16(s);
        d[0] = widen5((v >> 10) & 31);
        d[1] = widen5((v >> 5) & 31);
        d[2] = widen5(v & 31);
    });
}

bool FlipBMPData(BMPData* data) {
    if (data == nullptr || data->pixels == nullptr) return false;
    // Row length in bytes: 3 pixels of 24 bits give 9 bytes.
    const uint64_t row = uint64_t(data->width) * data->bitsPerPixel / 8;
    if (row * data->height > data->length) return false;
    // Empty rows or a single row leave nothing to move, and this still counts as success.
    if (row == 0 || data->height < 2) return true;
    std::unique_ptr<unsigned char[]> temp(new (std::nothrow) unsigned char[size_t(row)]);
    if (!temp) return false;
    // Swaps rows from both ends inward; with 5 rows, 0 swaps with 4 and 1 with 3, and the middle
    // row stays.
    for (uint32_t top = 0, bottom = data->height - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = data->pixels.get() + top * row;
        unsigned char* b = data->pixels.get() + bottom * row;
        std::memcpy(temp.get(), a, size_t(row));
        std::memcpy(a, b, size_t(row));
        std::memcpy(b, temp.get(), size_t(row));
    }
    return true;
}

namespace {

// Header fields are stored little-endian, low byte first.
void put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void put32(unsigned char* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

}  // namespace

bool SaveBMPPixels(const char* path, uint32_t width, uint32_t height, uint32_t bits, const unsigned char* pixels,
                   size_t length) {
    if (bits != 24 && bits != 32) return false;
    const unsigned bytes = bits / 8;
    const uint64_t pixelBytes = uint64_t(width) * height * bytes;
    // The file size field is 32 bits, so a picture whose headers and pixels together would pass
    // UINT32_MAX bytes is refused.
    if (pixelBytes > length || (pixelBytes > 0 && pixels == nullptr) || pixelBytes + kHeadersSize > UINT32_MAX)
        return false;
    // The trailing () zero-fills the array, so every header field not set below, such as
    // compression and resolution, stays 0.
    std::unique_ptr<unsigned char[]> file(new (std::nothrow) unsigned char[size_t(kHeadersSize + pixelBytes)]());
    if (!file) return false;
    unsigned char* h = file.get();
    h[0] = 'B';
    h[1] = 'M';
    // The whole file size goes at byte 2, and the offset of the pixel data (54) goes at byte 10.
    put32(h + 2, uint32_t(kHeadersSize + pixelBytes));
    put32(h + 10, uint32_t(kHeadersSize));
    // The information header holds its own size (40), then width, height, one plane and the bit
    // count.
    put32(h + 14, 40);
    put32(h + 18, width);
    put32(h + 22, height);
    put16(h + 26, 1);
    put16(h + 28, bits);
    unsigned char* dst = h + kHeadersSize;
    // Rows are written as held and without padding; reversing each pixel's bytes restores the
    // file's B, G, R (A) order and undoes ConvertBMPFile.
    for (uint64_t i = 0; i < pixelBytes; i += bytes) {
        const unsigned char* s = pixels + i;
        if (bytes == 3) {
            dst[i] = s[2];
            dst[i + 1] = s[1];
            dst[i + 2] = s[0];
        } else {
            dst[i] = s[3];
            dst[i + 1] = s[2];
            dst[i + 2] = s[1];
            dst[i + 3] = s[0];
        }
    }
    // Headers and pixels come from one buffer and are written in a single call.
    return PictureBytes::writeFile(path, file.get(), size_t(kHeadersSize + pixelBytes));
}

// The record's bit count decides the layout, and SaveBMPPixels refuses any count but 24 and 32.
bool SaveBMPData(const char* path, const BMPData* data) {
    if (data == nullptr) return false;
    return SaveBMPPixels(path, data->width, data->height, data->bitsPerPixel, data->pixels.get(), data->length);
}
