// Reading UDI pictures from archive entries, files and memory. Every length
// is checked against the bytes at hand before it is used.
#include "General/RenderSystem/Image/UDImage.h"

#include <cstring>
#include <new>
#include <string>

#include <zlib.h>

#include "General/RenderSystem/Image/PictureBytes.h"

namespace UDImage {

// Four bytes including the terminator, so a match needs the file's bytes 0 to 2 to be the tag and
// byte 3 to be zero.
const char HEADER_TAG[4] = "UDI";

const PixelFormat PreDefinePixelFormatTable[kPixelFormatCount] = {
    {"A8R8G8B8", "Pixel=32,A=8,R=8,G=8,B=8", 32},
    {"R8G8B8A8", "Pixel=32,R=8,G=8,B=8,A=8", 32},
    {"R5G5B5A1", "Pixel=16,R=5,G=5,B=5,A=1", 16},
    {"R5G6B5", "Pixel=16,R=5,G=6,B=5,A=0", 16},
    {"R4G4B4A4", "Pixel=16,R=4,G=4,B=4,A=4", 16},
    {"L8A8", "Pixel=16,L=8,A=8", 16},
};

namespace {

// Deflate never packs more than 1032 bytes into one, so a larger claim is a
// damaged header and is refused before its buffer is taken.
constexpr uint64_t kMaxInflateRatio = 1032;

void readHeader(const unsigned char* p, Header& h) {
    using PictureBytes::le16;
    using PictureBytes::le32;
    // The unpacked size is at 8, the file size at 12, the width and height at 16 and 18, and the
    // compression at 20. The word at 24 is also read byte by byte: pixel format at 24, bits at 25
    // and palette type at 27.
    h.unpackedSize = le32(p + 8);
    h.fileSize = le32(p + 12);
    h.width = le16(p + 16);
    h.height = le16(p + 18);
    h.compression = p[20];
    h.format = le32(p + 24);
    h.pixelFormat = p[24];
    h.bits = p[25];
    h.paletteType = p[27];
    h.spare1 = le32(p + 28);
    h.spare2 = le32(p + 32);
}

bool tagMatches(const unsigned char* p) { return std::strcmp(reinterpret_cast<const char*>(p), HEADER_TAG) == 0; }

bool sizesAreSound(const Header& h, size_t length, bool sizeMustMatch) {
    // Both sizes include the 36-byte header, so smaller values cannot describe a file.
    if (h.fileSize < kHeaderSize || h.unpackedSize < kHeaderSize) return false;
    if (h.compression > 1) return false;
    // Stored data must be exactly the unpacked data.
    if (h.compression == 0 && h.unpackedSize != h.fileSize) return false;
    // Entries and files must match the size field exactly. A memory buffer may be longer than the
    // file.
    if (sizeMustMatch ? h.fileSize != length : h.fileSize > length) return false;
    int64_t pixels = PictureLength::pixelBytes(h.width, h.height, h.bits, h.paletteType);
    // The pixels the header calls for must fit in the unpacked data; a negative pixelBytes result
    // means the numbers cannot be sized.
    if (pixels < 0 || uint64_t(pixels) > uint64_t(h.unpackedSize) - kHeaderSize) return false;
    uint64_t stored = uint64_t(h.fileSize) - kHeaderSize;
    // For example, 100 stored bytes allow at most 103200 unpacked bytes after the header.
    if (h.compression == 1 && uint64_t(h.unpackedSize) - kHeaderSize > stored * kMaxInflateRatio) return false;
    return true;
}

}  // namespace

int decode(const unsigned char* file, size_t length, bool sizeMustMatch, Header& header,
           std::unique_ptr<unsigned char[]>& unpacked, size_t& unpackedLength) {
    // The length is checked before the tag, so strcmp reads only header bytes.
    if (file == nullptr || length < kHeaderSize || !tagMatches(file)) return -2;
    Header h;
    readHeader(file, h);
    if (!sizesAreSound(h, length, sizeMustMatch)) return -2;
    // Neither subtraction can wrap: both sizes are at least 36, and fileSize is no more than
    // length.
    size_t stored = h.fileSize - kHeaderSize;
    size_t out = h.unpackedSize - kHeaderSize;
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[out > 0 ? out : 1]);
    // An allocation failure is -2, like every other refusal.
    if (!data) return -2;
    if (h.compression == 0) {
        // For stored data out equals stored, so the copy stays within the first fileSize bytes.
        if (out > 0) std::memcpy(data.get(), file + kHeaderSize, out);
    } else {
        uLongf produced = out;
        // zlib must produce exactly the claimed size. A damaged stream, one that is too long, or
        // one that falls short all refuse the file.
        if (uncompress(data.get(), &produced, file + kHeaderSize, stored) != Z_OK || produced != out) return -2;
    }
    // The outputs are written only on success; on any refusal the caller's header and buffer are
    // unchanged.
    header = h;
    unpacked = std::move(data);
    unpackedLength = out;
    return 0;
}

bool UserDefineImage::Load(waf_file* entry) {
    PictureBytes::Buffer bytes;
    if (entry == nullptr || PictureBytes::readEntry(entry, bytes) != 0 || bytes.length <= 3) return false;
    return decode(bytes.data.get(), bytes.length, true, mHeader, mData, mLength) == 0;
}

bool UserDefineImage::Load(const char* path) {
    // Overlong paths are refused before any read.
    if (path == nullptr || std::strlen(path) > kMaxPathLength) return false;
    PictureBytes::Buffer bytes;
    if (PictureBytes::readFile(path, bytes) != 0 || bytes.length < 4) return false;
    return decode(bytes.data.get(), bytes.length, true, mHeader, mData, mLength) == 0;
}

void UserDefineImage::Clear() {
    mData.reset();
    mLength = 0;
}

}  // namespace UDImage

namespace {

// Fills the record from a decoded file; the pixels are the first bytes of the
// unpacked data, as many as the header's numbers call for.
int fillFromImage(UDImage::UserDefineImage& image, BMPData* out) {
    const UDImage::Header& h = image.header();
    // This is recomputed from the header. decode has already shown it is non-negative and fits in
    // the unpacked data, so the copy stays in bounds.
    int64_t length = PictureLength::pixelBytes(h.width, h.height, h.bits, h.paletteType);
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[length > 0 ? length : 1]);
    if (!pixels) return -2;
    if (length > 0) std::memcpy(pixels.get(), image.data(), static_cast<size_t>(length));
    // The unpacked data is dropped once the pixels are copied, so only the first length bytes
    // survive.
    image.Clear();
    out->width = h.width;
    out->height = h.height;
    out->bitsPerPixel = h.bits;
    out->pixelFormat = h.pixelFormat;
    out->paletteType = h.paletteType;
    out->pixels = std::move(pixels);
    out->length = static_cast<size_t>(length);
    return 0;
}

}  // namespace

int LoadUDIFile(waf_file* entry, BMPData* out) {
    UDImage::UserDefineImage image;
    // Every failure, including a null out, comes back as -2.
    if (out == nullptr || !image.Load(entry)) return -2;
    return fillFromImage(image, out);
}

int LoadUDIFile(const char* path, BMPData* out) {
    UDImage::UserDefineImage image;
    if (out == nullptr || !image.Load(path)) return -2;
    return fillFromImage(image, out);
}

int LoadUDIFromMemory(const void* data, size_t length, BMPData* out) {
    if (out == nullptr) return -2;
    UDImage::Header h;
    std::unique_ptr<unsigned char[]> unpacked;
    size_t unpackedLength = 0;
    if (UDImage::decode(static_cast<const unsigned char*>(data), length, false, h, unpacked, unpackedLength) != 0)
        return -2;
    out->width = h.width;
    out->height = h.height;
    out->bitsPerPixel = h.bits;
    out->pixelFormat = h.pixelFormat;
    out->paletteType = h.paletteType;
    // No copy is made here. out->length is the whole unpacked length, which may exceed what the
    // header's pixel numbers need.
    out->pixels = std::move(unpacked);
    out->length = unpackedLength;
    return 0;
}
