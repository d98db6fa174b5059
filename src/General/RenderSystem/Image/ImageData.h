// ImageData: a picture loaded by name from an archive or a file, the reader
// chosen by the name's extension (".udi", ".tga" or ".bmp", any case).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "General/RenderSystem/Image/BMPData.h"

struct waf_archive;
struct waf_file;

// Decodes the entry (read as named by name) or the file into the record:
// -6 for a null record or an empty name; -4 for a name without an extension
// of at least three characters; -5 for another extension or an unreadable
// BMP file; otherwise the reader's result (BMP: -2 unless 24 or 32 bits).
int LoadImageFromFile(waf_file* entry, const char* name, BMPData* out);
int LoadImageFromFile(const char* path, BMPData* out);

class ImageData {
public:
    ImageData() = default;
    virtual ~ImageData() = default;
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    // True after decoding the entry or file; on failure the previous picture stays.
    bool Load(waf_archive* archive, const char* name);
    bool Load(const char* path);
    // Frees the pixels and clears the name and every number.
    void Unload();
    // An empty picture of width x height x (bits / 8) bytes of zero named
    // "noname"; false (the old picture kept) when an argument is 0 or the
    // pixels cannot be had.
    bool Create(unsigned int width, unsigned int height, unsigned int bits);
    // Writes the picture as a BMP file (see SaveBMPData); false for a
    // picture of other than 24 or 32 bits or a file that cannot be written.
    bool SaveBMP(const char* path) const;

    const std::string& name() const { return mName; }
    const unsigned char* pixels() const { return mPixels.get(); }
    size_t length() const { return mLength; }
    uint32_t width() const { return mWidth; }
    uint32_t height() const { return mHeight; }
    uint32_t bitsPerPixel() const { return mBitsPerPixel; }
    int loaded() const { return mLoaded; }
    uint32_t bytesPerRow() const { return mBytesPerRow; }
    uint32_t bytesInAll() const { return mBytesInAll; }
    uint32_t paletteType() const { return mPaletteType; }
    uint32_t pixelFormat() const { return mPixelFormat; }

private:
    void take(BMPData& data, const char* name);

    std::string mName;
    std::unique_ptr<unsigned char[]> mPixels;
    size_t mLength = 0;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mBitsPerPixel = 0;
    int mLoaded = 0;
    uint32_t mBytesPerRow = 0;
    uint32_t mBytesInAll = 0;
    uint32_t mPaletteType = 0;
    uint32_t mPixelFormat = 0;
};
