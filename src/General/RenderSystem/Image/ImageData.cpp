// Choosing the picture reader by extension, and loading named pictures.
#include "General/RenderSystem/Image/ImageData.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>

#include "General/External/waf/ArchiveReport.h"
#include "General/External/waf/WafMember.h"
#include "General/RenderSystem/Image/BMPImage.h"
#include "General/RenderSystem/Image/TGAImage.h"
#include "General/RenderSystem/Image/UDImage.h"
#include "Platform/FileSystem.h"
#include "Platform/MissingName.h"

namespace {

// The reader picked from a name's extension; Other covers every extension with no reader.
enum class Kind { Bmp, Tga, Udi, Other };

// Whether the three characters at text are ext, ignoring case.
bool extensionIs(const char* text, const char* ext) {
    // ext must be lowercase, because only text is lowered before the comparison.
    for (int i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != ext[i]) return false;
    return true;
}

// The reader for the name: -4 when its file name (after the last "/") has
// no "." or fewer than three characters after its last one; otherwise 0 with
// kind set.
int kindOf(const char* name, Kind& kind) {
    // Searching for the dot from the last "/" keeps a dot in a directory name from being taken as
    // the extension.
    const char* slash = std::strrchr(name, '/');
    const char* dot = std::strrchr(slash != nullptr ? slash : name, '.');
    // strlen(dot) < 4 means fewer than three characters follow the dot: "a.tg" gives -4.
    if (dot == nullptr || std::strlen(dot) < 4) return -4;
    // Only the first three characters after the dot are compared, so "a.bmpx" is also read as BMP.
    if (extensionIs(dot + 1, "bmp"))
        kind = Kind::Bmp;
    else if (extensionIs(dot + 1, "tga"))
        kind = Kind::Tga;
    else if (extensionIs(dot + 1, "udi"))
        kind = Kind::Udi;
    else
        kind = Kind::Other;
    return 0;
}

template <class Source>
int loadByKind(Source source, const char* name, BMPData* out) {
    // The record and the name are checked before the source, so -6 comes ahead of any extension or
    // read error.
    if (out == nullptr || name == nullptr || name[0] == '\0') return -6;
    Kind kind = Kind::Other;
    if (int bad = kindOf(name, kind)) return bad;
    switch (kind) {
        case Kind::Bmp: {
            BMPFile file;
            // Any BMP read failure becomes -5 here; ConvertBMPFile then gives -2 for bit counts
            // other than 24 and 32.
            if (LoadBMPFile(source, &file) != 0) return -5;
            return ConvertBMPFile(file, out);
        }
        case Kind::Tga: return LoadTGAFile(source, out);
        case Kind::Udi: return LoadUDIFile(source, out);
        default: return -5;
    }
}

}  // namespace

// The name chooses the reader, and the entry supplies the bytes.
int LoadImageFromFile(waf_file* entry, const char* name, BMPData* out) { return loadByKind(entry, name, out); }

// The path serves both as the name that chooses the reader and as the source of the bytes.
int LoadImageFromFile(const char* path, BMPData* out) { return loadByKind(path, path, out); }

bool ImageData::Load(waf_archive* archive, const char* name) {
    if (name == nullptr) return false;
    // With no archive, entry stays null and the reader gets a null entry.
    waf_file* entry = archive != nullptr ? waf_open_asked(archive, name, "picture") : nullptr;
    const bool found = entry != nullptr;
    BMPData data;
    int result = LoadImageFromFile(entry, name, &data);
    // The decoded record owns its pixels, so the entry can be closed before the picture is kept.
    waf_close(entry);
    if (result != 0) {
        // There but unusable: the archive and the picture are named, as a
        // missing one is in the missing-name report.
        if (found) ReportArchiveMemberDamaged(archive, name, "is not a picture that can be decoded");
        return false;
    }
    take(data, name);
    return true;
}

bool ImageData::Load(const char* path) {
    if (path == nullptr) return false;
    BMPData data;
    if (LoadImageFromFile(path, &data) != 0) {
        // A file that exists but fails to decode returns false without being reported as missing.
        if (!Platform::FileSystem::exists(path)) Platform::reportMissing("picture", path);
        return false;
    }
    take(data, path);
    return true;
}

// Takes over the record's pixels, leaving data without any, and works out the row and total byte
// counts.
void ImageData::take(BMPData& data, const char* name) {
    mPixels = std::move(data.pixels);
    mLength = data.length;
    mWidth = data.width;
    mHeight = data.height;
    mBitsPerPixel = data.bitsPerPixel;
    // Row bytes are computed in 64 bits: 10 pixels of 24 bits give 30 bytes, and 4 such rows give
    // 120.
    mBytesPerRow = static_cast<uint32_t>(uint64_t(mBitsPerPixel) * mWidth / 8);
    mBytesInAll = static_cast<uint32_t>(uint64_t(mHeight) * mBytesPerRow);
    mPaletteType = data.paletteType;
    mPixelFormat = data.pixelFormat;
    mLoaded = 1;
    mName = name;
}

void ImageData::Unload() {
    mPixels.reset();
    mName.clear();
    mLength = 0;
    mWidth = mHeight = mBitsPerPixel = mBytesPerRow = mBytesInAll = mPaletteType = mPixelFormat = 0;
    mLoaded = 0;
}

bool ImageData::Create(unsigned int width, unsigned int height, unsigned int bits) {
    if (width == 0 || height == 0 || bits == 0) return false;
    // Pixels are taken as bits / 8 bytes each; the row and total counts are checked against 32
    // bits because mBytesPerRow and mBytesInAll hold them.
    const uint64_t length = uint64_t(width) * height * (bits / 8);
    const uint64_t bytesPerRow = uint64_t(bits) * width / 8;
    if (length > SIZE_MAX || bytesPerRow * height > UINT32_MAX) return false;
    // The () zero-fills the new pixels.
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[length > 0 ? size_t(length) : 1]());
    if (!pixels) return false;
    // The old picture is replaced only after the allocation has succeeded.
    mPixels = std::move(pixels);
    mLength = size_t(length);
    mWidth = width;
    mHeight = height;
    mBitsPerPixel = bits;
    mBytesPerRow = uint32_t(bytesPerRow);
    mBytesInAll = uint32_t(bytesPerRow * height);
    mPaletteType = 0;
    mPixelFormat = 0;
    mLoaded = 1;
    mName = "noname";
    return true;
}

// The stored length lets SaveBMPPixels refuse pixels shorter than width x height x bytes per
// pixel.
bool ImageData::SaveBMP(const char* path) const {
    return SaveBMPPixels(path, mWidth, mHeight, mBitsPerPixel, mPixels.get(), mLength);
}
