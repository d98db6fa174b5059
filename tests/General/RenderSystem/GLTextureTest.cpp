// Uploading pictures as textures: every upload form draws texel for texel as
// its pixel layout says (read back from the headless context), and pictures
// the upload could not read whole are refused before any GL call.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/General/RenderSystem/RenderTestValues.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using qzk_test::Rgba;

namespace {

using rendertest::widen;

// Reference decoders of the pixel layouts, one texel each.
Rgba rgba5551(uint16_t p) { return {widen(p >> 11, 5), widen((p >> 6) & 31, 5), widen((p >> 1) & 31, 5), widen(p & 1, 1)}; }
Rgba rgb565(uint16_t p) { return {widen(p >> 11, 5), widen((p >> 5) & 63, 6), widen(p & 31, 5), 255}; }
Rgba rgba4444(uint16_t p) {
    return {widen(p >> 12, 4), widen((p >> 8) & 15, 4), widen((p >> 4) & 15, 4), widen(p & 15, 4)};
}

uint16_t le16At(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

// Deterministic pixel bytes with every bit pattern well spread.
std::string spread(size_t n, unsigned seed) {
    std::string s;
    unsigned x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s.push_back(static_cast<char>(x >> 16));
    }
    return s;
}

// What texel i of a picture of the given form looks like on the screen.
Rgba expectedTexel(const std::string& data, unsigned pixelFormat, unsigned paletteType, size_t i) {
    if (paletteType == 0) {
        switch (pixelFormat) {
            case 1: return {uint8_t(data[4 * i]), uint8_t(data[4 * i + 1]), uint8_t(data[4 * i + 2]), uint8_t(data[4 * i + 3])};
            case 2: return rgba5551(le16At(data, 2 * i));
            case 3: return rgb565(le16At(data, 2 * i));
            case 4: return rgba4444(le16At(data, 2 * i));
            default: {
                uint8_t l = data[2 * i];
                return {l, l, l, uint8_t(data[2 * i + 1])};
            }
        }
    }
    size_t entryBytes = pixelFormat == 1 ? 4 : 2;
    size_t entries = paletteType == 1 ? 16 : 256;
    size_t indexAt = entries * entryBytes;
    unsigned index;
    if (paletteType == 1) {
        // Two texels per byte, the first in the high half.
        uint8_t b = data[indexAt + i / 2];
        index = (i % 2 == 0) ? b >> 4 : b & 15;
    } else {
        index = uint8_t(data[indexAt + i]);
    }
    std::string entry = data.substr(index * entryBytes, entryBytes);
    switch (pixelFormat) {
        case 1: return {uint8_t(entry[0]), uint8_t(entry[1]), uint8_t(entry[2]), uint8_t(entry[3])};
        case 2: return rgba5551(le16At(entry, 0));
        case 3: return rgb565(le16At(entry, 0));
        default: return rgba4444(le16At(entry, 0));
    }
}

class TextureUploadTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearAtEnd<GLTextureManager>();  // made by the first upload
    }
    void TearDown() override { life.stopAll(); }
    qzk_test::Services life;
};

struct Form {
    unsigned pixelFormat;
    unsigned paletteType;
    unsigned bits;
    GLenum internalFormat;  // for the paletted forms
    int memoryPerTexelTimes2;
    int paletteBytes;
};

const Form kForms[] = {
    {1, 0, 32, 0, 8, 0},
    {2, 0, 16, 0, 4, 0},
    {3, 0, 16, 0, 4, 0},
    {4, 0, 16, 0, 4, 0},
    {5, 0, 16, 0, 4, 0},
    {1, 1, 32, GL_PALETTE4_RGBA8_OES, 1, 64},
    {2, 1, 16, GL_PALETTE4_RGB5_A1_OES, 1, 32},
    {3, 1, 16, GL_PALETTE4_R5_G6_B5_OES, 1, 32},
    {4, 1, 16, GL_PALETTE4_RGBA4_OES, 1, 32},
    {1, 2, 32, GL_PALETTE8_RGBA8_OES, 2, 1024},
    {2, 2, 16, GL_PALETTE8_RGB5_A1_OES, 2, 512},
    {3, 2, 16, GL_PALETTE8_R5_G6_B5_OES, 2, 512},
    {4, 2, 16, GL_PALETTE8_RGBA4_OES, 2, 512},
};

}  // namespace

TEST_F(TextureUploadTest, EveryFormattedFormDrawsTexelExact) {
    // Sizes include one column and an odd texel count, where rows are not
    // four-byte aligned and the last 4-bit index stands alone.
    const unsigned sizes[][2] = {{8, 4}, {1, 2}, {1, 1}};
    for (const Form& f : kForms) {
        for (const auto& size : sizes) {
            unsigned w = size[0], h = size[1];
            SCOPED_TRACE(::testing::Message() << "format " << f.pixelFormat << " palette " << f.paletteType << " "
                                              << w << "x" << h);
            size_t texels = w * h;
            size_t length = f.paletteType == 0 ? texels * f.bits / 8
                                               : f.paletteBytes + (f.paletteType == 1 ? (texels + 1) / 2 : texels);
            std::string data = spread(length, f.pixelFormat * 10 + f.paletteType + w);
            GLTexture texture;
            ASSERT_EQ(texture.Load(data.data(), w, h, f.bits, "t", f.pixelFormat, f.paletteType), 0);
            ASSERT_NE(texture.glName(), 0u);
            EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
            EXPECT_EQ(texture.memorySize(), static_cast<int>(length));
            std::vector<Rgba> seen = qzk_test::drawAndReadTexture(texture.glName(), w, h);
            for (size_t i = 0; i < texels; ++i)
                ASSERT_EQ(seen[i], expectedTexel(data, f.pixelFormat, f.paletteType, i)) << "texel " << i;
        }
    }
}

TEST_F(TextureUploadTest, PalettedImageSizesFollowTheExtensionLayout) {
    EXPECT_EQ(GLTexture::palettedImageSize(64, 64, 1, 1), 2112);
    EXPECT_EQ(GLTexture::palettedImageSize(64, 64, 3, 2), 4608);
    EXPECT_EQ(GLTexture::palettedImageSize(1, 1, 2, 1), 33);
    EXPECT_EQ(GLTexture::palettedImageSize(3, 3, 4, 1), 32 + 5);
    EXPECT_EQ(GLTexture::palettedImageSize(4, 4, 5, 1), -1);
    EXPECT_EQ(GLTexture::palettedImageSize(4, 4, 1, 3), -1);
}

TEST_F(TextureUploadTest, ExpansionTurnsRgbAndArgbIntoRgba) {
    GLTexture rgb;
    const unsigned char rgbPixels[] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(rgb.Load(rgbPixels, 2, 1, 24, "rgb"), 0);
    EXPECT_EQ(rgb.memorySize(), 8);
    EXPECT_EQ(qzk_test::drawAndReadTexture(rgb.glName(), 2, 1),
              (std::vector<Rgba>{{1, 2, 3, 255}, {4, 5, 6, 255}}));
    GLTexture argb;
    const unsigned char argbPixels[] = {9, 1, 2, 3};
    ASSERT_EQ(argb.Load(argbPixels, 1, 1, 32, "argb"), 0);
    EXPECT_EQ(qzk_test::drawAndReadTexture(argb.glName(), 1, 1), (std::vector<Rgba>{{1, 2, 3, 9}}));
    // The upload leaves the caller's row alignment as it found it.
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}

TEST_F(TextureUploadTest, SizesInversesAndUploadParameters) {
    const unsigned char pixels[64 * 4 * 4] = {};
    GLTexture t;
    ASSERT_EQ(t.Load(pixels, 64, 4, 32, "t"), 0);
    EXPECT_EQ(t.width(), 64u);
    EXPECT_EQ(t.height(), 4u);
    EXPECT_EQ(t.inverseWidth().raw(), 64);
    EXPECT_EQ(t.inverseHeight().raw(), 1024);
    EXPECT_STREQ(t.name(), "t");
    EXPECT_EQ(GLTexture::inverseOf(3).raw(), 1365);
    EXPECT_EQ(GLTexture::inverseOf(1).raw(), 4096);
    // Reference: 4096 / size rounded half up, in double precision.
    for (unsigned size : {2u, 5u, 7u, 100u, 1000u, 4095u})
        EXPECT_EQ(GLTexture::inverseOf(size).raw(), static_cast<int>(std::floor(4096.0 / size + 0.5))) << size;
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, t.glName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_REPEAT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_REPEAT);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(TextureUploadTest, RefusalsMakeNoTexture) {
    const unsigned char pixels[4096] = {};
    struct Refusal {
        const char* what;
        unsigned w, h, bits, pixelFormat, paletteType;
        int result;
    } formatted[] = {
        {"width 0", 0, 4, 32, 1, 0, -3},
        {"height 0", 4, 0, 32, 1, 0, -3},
        {"pixel format 0 without palette", 4, 4, 32, 0, 0, -3},
        {"pixel format 6", 4, 4, 16, 6, 0, -3},
        // The decoded length follows the bits, the upload the format.
        {"32-bit format with 16 bits", 4, 4, 16, 1, 0, -3},
        {"16-bit format with 32 bits", 4, 4, 32, 3, 0, -3},
        {"paletted with 16-bit entries for RGBA8", 4, 4, 16, 1, 1, -3},
        {"palette type 3", 4, 4, 32, 1, 3, -1},
        {"paletted L8A8", 4, 4, 16, 5, 1, -1},
    };
    GLint bound = 0;
    for (const Refusal& r : formatted) {
        SCOPED_TRACE(r.what);
        glBindTexture(GL_TEXTURE_2D, 0);
        GLTexture t;
        EXPECT_EQ(t.Load(pixels, r.w, r.h, r.bits, "t", r.pixelFormat, r.paletteType), r.result);
        EXPECT_EQ(t.glName(), 0u);
        EXPECT_EQ(t.memorySize(), 0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
    }
    GLTexture t;
    EXPECT_EQ(t.Load(pixels, 4, 4, 16, "t"), -3);
    EXPECT_EQ(t.Load(pixels, 0, 4, 24, "t"), -3);
    EXPECT_EQ(t.glName(), 0u);

    // Decoded pictures: too few bits without a format, or fewer pixel bytes
    // than the numbers call for.
    BMPData sixteen;
    sixteen.width = sixteen.height = 2;
    sixteen.bitsPerPixel = 16;
    sixteen.pixels.reset(new unsigned char[8]());
    sixteen.length = 8;
    EXPECT_EQ(t.Load(sixteen, "s"), -1);
    BMPData shortData;
    shortData.width = shortData.height = 2;
    shortData.bitsPerPixel = 32;
    shortData.pixels.reset(new unsigned char[15]());
    shortData.length = 15;
    EXPECT_EQ(t.Load(shortData, "s"), -1);
    EXPECT_EQ(t.glName(), 0u);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A picture file loaded by the texture itself, without the manager: its
// creator holds its one reference; Release gives references back and the
// last one deletes the GL texture; Clear deletes it at once. Both leave the
// object, which its owner deletes.
TEST_F(TextureUploadTest, ATextureLoadedDirectlyIsReleasedAndClearedWithoutTheManager) {
    qzk_test::TempFolder folder;
    std::string path = folder.file("direct.tga");
    ASSERT_TRUE(qzk_test::writeFile(path, picfix::tgaFile(2, 2, 1, 24, 0x20, picfix::bytes({10, 20, 30, 40, 50, 60}))));
    auto texture = std::make_unique<GLTexture>(path.c_str());
    const std::string kept = path;
    path.assign(kept.size(), 'x');  // the caller's characters change: the texture has its own
    ASSERT_NE(texture->glName(), 0u);
    EXPECT_STREQ(texture->name(), kept.c_str());
    EXPECT_EQ(texture->references(), 1);
    EXPECT_EQ(texture->width(), 2u);
    EXPECT_EQ(qzk_test::drawAndReadTexture(texture->glName(), 2, 1),
              (std::vector<Rgba>{{30, 20, 10, 255}, {60, 50, 40, 255}}));
    const unsigned int glName = texture->glName();
    EXPECT_EQ(texture->AddReference(), 2);
    EXPECT_EQ(texture->Release(), 1);
    EXPECT_EQ(texture->glName(), glName);
    EXPECT_TRUE(glIsTexture(glName));
    EXPECT_EQ(texture->Release(), 0);
    EXPECT_EQ(texture->glName(), 0u);
    EXPECT_FALSE(glIsTexture(glName)) << "the last reference deletes the GL texture";
    EXPECT_EQ(texture->Release(), 0) << "nothing more to give back";
    texture.reset();

    GLTexture cleared(kept.c_str());
    const unsigned int clearedName = cleared.glName();
    ASSERT_NE(clearedName, 0u);
    cleared.Clear();
    EXPECT_EQ(cleared.glName(), 0u);
    EXPECT_EQ(cleared.name(), nullptr);
    EXPECT_FALSE(glIsTexture(clearedName));
    EXPECT_EQ(cleared.references(), 1) << "Clear leaves the count";

    // A file that is not there, or not a picture: no GL texture, no reference.
    ASSERT_TRUE(qzk_test::writeFile(folder.file("bad.tga"), "not a picture"));
    for (const std::string& name : {folder.file("none.tga"), folder.file("bad.tga")}) {
        std::unique_ptr<GLTexture> none;
        qzk_test::captureStdout([&] { none = std::make_unique<GLTexture>(name.c_str()); });
        EXPECT_EQ(none->glName(), 0u) << name;
        EXPECT_EQ(none->references(), 0) << name;
    }
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}
