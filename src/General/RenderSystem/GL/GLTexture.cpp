// Uploading decoded pictures as OpenGL ES textures: raw pixel formats, the
// paletted formats of OES_compressed_paletted_texture, and the expansion of
// 24- and 32-bit pictures to R, G, B, A.
#include "General/RenderSystem/GL/GLTexture.h"

#include <GLES/gl.h>

#include <memory>
#include <new>

#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/RenderSystem/Image/ImageData.h"
#include "General/RenderSystem/Image/UDImage.h"

namespace {

// The format and type that glTexImage2D gets for one raw pixel format, and the bytes per texel
// that the memory count uses. Entries are indexed by pixelFormat - 1.
struct RawForm {
    GLenum format;
    GLenum type;
    int bytesPerTexel;
};

// Raw forms by pixel format 1 to 5.
const RawForm kRawForms[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE, 4},
    {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2},
    {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2},
};

// Paletted internal formats by pixel format 1 to 4, for 4-bit and 8-bit indices.
const GLenum kPalette4Forms[] = {GL_PALETTE4_RGBA8_OES, GL_PALETTE4_RGB5_A1_OES, GL_PALETTE4_R5_G6_B5_OES,
                                 GL_PALETTE4_RGBA4_OES};
// Chosen for palette type 2, and kPalette4Forms for type 1. Both are indexed by pixelFormat - 1
// only after isPalettedFormat has passed.
const GLenum kPalette8Forms[] = {GL_PALETTE8_RGBA8_OES, GL_PALETTE8_RGB5_A1_OES, GL_PALETTE8_R5_G6_B5_OES,
                                 GL_PALETTE8_RGBA4_OES};

// Pixel format 0 is excluded, so the unsigned index pixelFormat - 1 never wraps around.
bool isRawFormat(unsigned int pixelFormat) { return pixelFormat >= 1 && pixelFormat <= 5; }
bool isPalettedFormat(unsigned int pixelFormat, unsigned int paletteType) {
    return pixelFormat >= 1 && pixelFormat <= 4 && (paletteType == 1 || paletteType == 2);
}

// Bytes of texture memory a raw or expanded upload occupies.
int64_t rawBytes(unsigned int width, unsigned int height, int bytesPerTexel) {
    // The product is taken in 64 bits so it cannot wrap before callers narrow it to int. For
    // example, 1024 x 1024 x 4 gives 4,194,304.
    return int64_t(width) * height * bytesPerTexel;
}

// Pixels rows are packed tightly: GL reads them byte-aligned during the
// upload, and the caller's alignment comes back afterwards.
class TightRows {
public:
    // Rows of 16-bit texels need not fill 4-byte words. With width 3 and 2 bytes per texel a row
    // is 6 bytes, and at alignment 4 GL would expect 8 and read past the pixels.
    TightRows() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &mSaved);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    // Runs when the scope in uploadLevel0 ends, so the caller's alignment is back before the
    // texture parameters are set.
    ~TightRows() { glPixelStorei(GL_UNPACK_ALIGNMENT, mSaved); }

private:
    // Starts at GL's initial unpack alignment.
    GLint mSaved = 4;
};

}  // namespace

// mOwnName owns the copy of path. Load passes mOwnName.c_str() on as the name, so mName ends up
// pointing into it.
GLTexture::GLTexture(const char* path) : mOwnName(path != nullptr ? path : "") {
    // A failed load takes no reference. AddReference would also take none without a GL name.
    if (path == nullptr || Load(mOwnName.c_str(), GL_NEAREST, GL_NEAREST) != 0) return;
    AddReference();
}

GLTexture::~GLTexture() { Clear(); }

// The reference count is kept, so a cleared texture may still show users.
void GLTexture::Clear() {
    if (mGLName != 0) glDeleteTextures(1, &mGLName);
    mName = nullptr;
    mGLName = 0;
}

// Example: a count of 2 drops to 1 and keeps the GL texture, while a count of 1 drops to 0 and
// deletes it. A count already at 0 is not decremented, but the GL texture is still deleted.
int GLTexture::Release() {
    if (mGLName == 0) return mReferences;
    if (mReferences > 0) --mReferences;
    if (mReferences == 0) {
        glDeleteTextures(1, &mGLName);
        mGLName = 0;
    }
    return mReferences;
}

// Examples: size 256 gives 16 + 0.5, truncated to raw 16. Size 3 gives 1365.33 + 0.5, truncated to
// raw 1365.
Fixed GLTexture::inverseOf(unsigned int size) {
    float scaled = (1.0f / static_cast<float>(size)) * 4096.0f + 0.5f;
    return Fixed::fromRaw(static_cast<int32_t>(scaled));
}

int64_t GLTexture::palettedImageSize(unsigned int width, unsigned int height, unsigned int pixelFormat,
                                     unsigned int paletteType) {
    // The format check comes first, so the table index below stays within the formats that have a
    // palette form.
    if (!isPalettedFormat(pixelFormat, paletteType)) return -1;
    uint32_t entryBits = UDImage::PreDefinePixelFormatTable[pixelFormat].bits;
    return PictureLength::pixelBytes(width, height, entryBits, paletteType);
}

// The name pointer is stored, not copied. The manager later points it at its own map key.
void GLTexture::setSize(unsigned int width, unsigned int height, const char* name) {
    mWidth = width;
    mHeight = height;
    mInverseWidth = inverseOf(width);
    mInverseHeight = inverseOf(height);
    mName = name;
}

// The texture is bound before upload() so the image lands in the new name. It stays bound and
// GL_TEXTURE_2D stays enabled after the call. These are direct GL calls, so GLPort's recorded
// texture is not updated.
template <class Upload>
void GLTexture::uploadLevel0(Upload upload) {
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &mGLName);
    if (mGLName == 0) glGenTextures(1, &mGLName);
    glBindTexture(GL_TEXTURE_2D, mGLName);
    {
        TightRows rows;
        upload();
    }
    GLTextureManager* manager = gxGetTextureManager();
    // The manager's single filter is used for both minification and magnification, and only level
    // 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, manager->filter());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, manager->filter());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, manager->wrapMode());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, manager->wrapMode());
}

int GLTexture::LoadRawPixelData(const void* pixels, unsigned int pixelFormat) {
    if (!isRawFormat(pixelFormat)) return -3;
    const RawForm& form = kRawForms[pixelFormat - 1];
    // Example: 128 x 64 in format 3 (2 bytes per texel) counts 16,384 bytes.
    mMemorySize = static_cast<int>(rawBytes(mWidth, mHeight, form.bytesPerTexel));
    uploadLevel0([&] {
        glTexImage2D(GL_TEXTURE_2D, 0, form.format, mWidth, mHeight, 0, form.format, form.type, pixels);
    });
    return 0;
}

int GLTexture::LoadPallettePixelData(const void* data, unsigned int pixelFormat, unsigned int paletteType) {
    if (!isPalettedFormat(pixelFormat, paletteType)) return -1;
    GLenum internal = (paletteType == 1 ? kPalette4Forms : kPalette8Forms)[pixelFormat - 1];
    // The same byte count is handed to GL as imageSize and recorded as the texture's memory.
    int imageSize = static_cast<int>(palettedImageSize(mWidth, mHeight, pixelFormat, paletteType));
    mMemorySize = imageSize;
    uploadLevel0([&] {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, internal, mWidth, mHeight, 0, imageSize, data);
    });
    return 0;
}

int GLTexture::Load(const void* pixels, unsigned int width, unsigned int height, unsigned int bitsPerPixel,
                    const char* name, unsigned int pixelFormat, unsigned int paletteType) {
    if (width == 0 || height == 0) return -3;
    // A pixel format at or beyond the table size skips this check. The raw or paletted loader then
    // refuses it.
    if (pixelFormat < UDImage::kPixelFormatCount &&
        UDImage::PreDefinePixelFormatTable[pixelFormat].bits != bitsPerPixel)
        return -3;
    // Size and name are set before the loaders validate the format, so a refusal still leaves them
    // changed.
    setSize(width, height, name);
    // Any nonzero palette type takes the paletted path. Pixel format 5 with a palette is therefore
    // refused with -1.
    return paletteType != 0 ? LoadPallettePixelData(pixels, pixelFormat, paletteType)
                            : LoadRawPixelData(pixels, pixelFormat);
}

int GLTexture::Load(const void* pixels, unsigned int width, unsigned int height, unsigned int bitsPerPixel,
                    const char* name) {
    if (width == 0 || height == 0 || (bitsPerPixel != 24 && bitsPerPixel != 32)) return -3;
    setSize(width, height, name);
    // The texel count is 64-bit so that the allocation size of texels x 4 does not wrap.
    uint64_t texels = uint64_t(width) * height;
    // With nothrow, a failed allocation returns -1 instead of throwing. The buffer is freed when
    // the function returns, after GL has taken the upload.
    std::unique_ptr<unsigned char[]> rgba(new (std::nothrow) unsigned char[texels * 4]);
    if (!rgba) return -1;
    const unsigned char* src = static_cast<const unsigned char*>(pixels);
    unsigned char* dst = rgba.get();
    for (uint64_t i = 0; i < texels; ++i, dst += 4) {
        // 24-bit pixels are copied in order with alpha 255. 32-bit pixels are rotated, so A, R, G,
        // B bytes {128, 10, 20, 30} become {10, 20, 30, 128}.
        if (bitsPerPixel == 24) {
            dst[0] = src[3 * i];
            dst[1] = src[3 * i + 1];
            dst[2] = src[3 * i + 2];
            dst[3] = 255;
        } else {
            dst[0] = src[4 * i + 1];
            dst[1] = src[4 * i + 2];
            dst[2] = src[4 * i + 3];
            dst[3] = src[4 * i];
        }
    }
    // The count is the expanded size: a 10 x 10 picture at 24 bits counts 400 bytes, not 300.
    mMemorySize = static_cast<int>(texels * 4);
    uploadLevel0([&] {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.get());
    });
    return 0;
}

int GLTexture::LoadDecoded(const unsigned char* pixels, size_t length, unsigned int width, unsigned int height,
                           unsigned int bits, unsigned int pixelFormat, unsigned int paletteType, const char* name) {
    if (pixels == nullptr) return -1;
    bool formatted = paletteType != 0 || pixelFormat != 0;
    // An unformatted picture of 24 or more bits goes on to the expansion load. A count other than
    // 24 or 32 gets -3 there, which becomes -1 below.
    if (!formatted && bits < 24) return -1;
    // The upload reads as many bytes as the format and size call for: never
    // more than the decoder delivered.
    int64_t needed = PictureLength::pixelBytes(width, height, bits, paletteType);
    if (needed < 0 || uint64_t(needed) > length) return -1;
    int result = formatted ? Load(pixels, width, height, bits, name, pixelFormat, paletteType)
                           : Load(pixels, width, height, bits, name);
    // Every refusal, -3 and -1 alike, is reported to callers as -1.
    return result == 0 ? 0 : -1;
}

int GLTexture::Load(const BMPData& picture, const char* name) {
    return LoadDecoded(picture.pixels.get(), picture.length, picture.width, picture.height, picture.bitsPerPixel,
                       picture.pixelFormat, picture.paletteType, name);
}

int GLTexture::LoadImage(const ImageData& image, const char* name) {
    return LoadDecoded(image.pixels(), image.length(), image.width(), image.height(), image.bitsPerPixel(),
                       image.pixelFormat(), image.paletteType(), name);
}

int GLTexture::Load(waf_archive* archive, const char* name, unsigned long, unsigned long) {
    ImageData image;
    // The decoded picture lives only in this frame. The upload has handed its pixels to GL before
    // it goes.
    if (!image.Load(archive, name)) return -1;
    return LoadImage(image, name);
}

int GLTexture::Load(const char* path, unsigned long, unsigned long) {
    ImageData image;
    if (!image.Load(path)) return -1;
    return LoadImage(image, path);
}

int GLTexture::AddReference() {
    // A texture without a GL texture gains no reference. Its count is returned unchanged.
    if (mGLName != 0) ++mReferences;
    return mReferences;
}
