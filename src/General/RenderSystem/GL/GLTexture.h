// GLTexture: one uploaded OpenGL ES texture with its name, reference count,
// size and inverse size. Obtained from and given back to the texture manager,
// never deleted by its users.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "General/Math/Fixed.h"
#include "General/RenderSystem/Image/BMPData.h"

struct waf_archive;
class ImageData;

class GLTexture {
public:
    GLTexture() = default;
    // Loads the picture file at path directly, without the texture manager;
    // the texture keeps a copy of the path as its name. A picture that
    // uploads gives the texture its creator's reference (count 1); one that
    // fails leaves it without a GL texture (see glName).
    explicit GLTexture(const char* path);
    // Deletes the GL texture when there is one.
    virtual ~GLTexture();
    GLTexture(const GLTexture&) = delete;
    GLTexture& operator=(const GLTexture&) = delete;

    // Decode the named archive entry or the file and upload it: 0, or -1 when
    // decoding fails or the picture cannot be uploaded. The two numbers have
    // no effect.
    int Load(waf_archive* archive, const char* name, unsigned long, unsigned long);
    int Load(const char* path, unsigned long, unsigned long);
    // Uploads a decoded picture: the formatted upload when it has a palette
    // or a pixel format, else the expansion of 24 or 32 bits. -1 when it is
    // refused (fewer bits, pixels shorter than the upload needs).
    int Load(const BMPData& picture, const char* name);
    // The formatted upload: -3 for width or height 0 or bits that differ from
    // the pixel format's (the upload would read past the pixels); otherwise
    // the paletted or raw upload's result.
    int Load(const void* pixels, unsigned int width, unsigned int height, unsigned int bitsPerPixel,
             const char* name, unsigned int pixelFormat, unsigned int paletteType);
    // The expansion upload of 24-bit R, G, B or 32-bit A, R, G, B pixels into
    // R, G, B, A: -3 for width or height 0 or another bit count.
    int Load(const void* pixels, unsigned int width, unsigned int height, unsigned int bitsPerPixel,
             const char* name);
    // Pixel formats 1 to 5 without palette; -3 for another, with no GL call.
    int LoadRawPixelData(const void* pixels, unsigned int pixelFormat);
    // Pixel formats 1 to 4 with palette types 1 and 2; -1 for another, with
    // no GL call.
    int LoadPallettePixelData(const void* data, unsigned int pixelFormat, unsigned int paletteType);

    // One more reference, taken by a user that holds a texture it was given;
    // a texture without a GL texture takes none. The count after the call.
    int AddReference();
    // Gives one reference back without the manager: a texture with a GL
    // texture loses one, and the last one deletes the GL texture (its GL
    // name becomes 0); the object itself stays. The count after the call.
    int Release();
    // Deletes the GL texture (when there is one) and forgets the GL name and
    // the name; the count stays.
    void Clear();

    const char* name() const { return mName; }
    int references() const { return mReferences; }
    unsigned int glName() const { return mGLName; }
    unsigned int width() const { return mWidth; }
    unsigned int height() const { return mHeight; }
    Fixed inverseWidth() const { return mInverseWidth; }
    Fixed inverseHeight() const { return mInverseHeight; }
    int memorySize() const { return mMemorySize; }

    // 1/size in 20.12, from single precision: (1/size) x 4096 + 0.5, truncated.
    static Fixed inverseOf(unsigned int size);
    // Bytes that a paletted upload hands to GL: the palette of 16 or 256
    // entries then the indices; -1 for an unknown format or palette type.
    static int64_t palettedImageSize(unsigned int width, unsigned int height, unsigned int pixelFormat,
                                     unsigned int paletteType);

private:
    friend class GLTextureManager;

    int LoadDecoded(const unsigned char* pixels, size_t length, unsigned int width, unsigned int height,
                    unsigned int bits, unsigned int pixelFormat, unsigned int paletteType, const char* name);
    int LoadImage(const ImageData& image, const char* name);
    void setSize(unsigned int width, unsigned int height, const char* name);
    // Generates and binds a name, uploads through upload() and sets the
    // manager's filter and wrap mode.
    template <class Upload>
    void uploadLevel0(Upload upload);

    const char* mName = nullptr;
    int mReferences = 0;
    unsigned int mGLName = 0;
    unsigned int mWidth = 0;
    unsigned int mHeight = 0;
    Fixed mInverseWidth;
    Fixed mInverseHeight;
    int mMemorySize = 0;
    // The name of a texture loaded directly from a file (mName points here).
    std::string mOwnName;
};
