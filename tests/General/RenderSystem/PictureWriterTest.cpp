// The picture converters, row flipper and writers that the game itself does
// not call: BMP pixels of each bit count into decoded pictures, the row
// flip, BMP and TGA files written and read back with the project's readers,
// empty pictures, and S3TC blocks decoded against blocks worked by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "General/RenderSystem/Image/BMPImage.h"
#include "General/RenderSystem/Image/DDSFormat.h"
#include "General/RenderSystem/Image/ImageData.h"
#include "General/RenderSystem/Image/TGAImage.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/TestSupport.h"

namespace picture_writer_test {

using picfix::bytes;

// Copies exactly length pixel bytes into a string, so comparisons show any byte that differs.
std::string pixelsOf(const BMPData& d) { return std::string(reinterpret_cast<const char*>(d.pixels.get()), d.length); }

// Builds a decoded picture record straight from raw pixel bytes, with length set to their count,
// for the writers and flipper to take.
BMPData picture(uint32_t width, uint32_t height, uint32_t bits, const std::string& pixels) {
    BMPData d;
    d.width = width;
    d.height = height;
    d.bitsPerPixel = bits;
    d.pixels.reset(new unsigned char[pixels.size() + 1]);
    std::memcpy(d.pixels.get(), pixels.data(), pixels.size());
    d.length = pixels.size();
    return d;
}

// Builds the bytes of a BMP file with the fixture helper and parses them from memory. A parse that
// does not return 0 fails the test but still returns the record.
BMPFile bmp(int32_t width, int32_t height, uint16_t bits, const std::string& rows, const std::string& palette = "") {
    const std::string file = picfix::bmpFile(width, height, bits, rows, palette);
    BMPFile f;
    EXPECT_EQ(LoadBMPFromMemory(file.data(), file.size(), &f), 0);
    return f;
}

// ---- converters ------------------------------------------------------------

TEST(BmpConverters, EachTakesOnlyItsBitCount) {
    std::string palette;
    // Entry i is stored as B = i, G = 255 - i, R = 7.
    for (int i = 0; i < 256; ++i) palette += bytes({i, 255 - i, 7, 0});  // stored B, G, R, reserved
    // Four 2 × 1 files, one for each bit count: 8 with a full palette, then 16, 24 and 32.
    BMPFile files[] = {bmp(2, 1, 8, bytes({3, 250}), palette), bmp(2, 1, 16, bytes({0x1F, 0x7C, 0x21, 0x84})),
                       bmp(2, 1, 24, bytes({1, 2, 3, 4, 5, 6})), bmp(2, 1, 32, bytes({1, 2, 3, 4, 5, 6, 7, 8}))};
    typedef bool (*Converter)(BMPFile*, BMPData*);
    struct Case {
        const char* name;
        Converter convert;
        int takes;  // index of the file it converts
        uint32_t bits;
        std::string pixels;
    };
    const Case cases[] = {
        // Palette entry i is R 7, G 255 - i, B i.
        {"8 to 24", LoadBMPDataBit8_To_24, 0, 24, bytes({7, 252, 3, 7, 5, 250})},
        // 0x7C1F: red 31, green 0, blue 31; 0x8421: the free top bit, then red 1, green 1, blue 1.
        {"16 to 24", LoadBMPDataBit16_To_24, 1, 24, bytes({255, 0, 255, 8, 8, 8})},
        {"24", LoadBMPDataBit24, 2, 24, bytes({3, 2, 1, 6, 5, 4})},
        {"32", LoadBMPDataBit32, 3, 32, bytes({4, 3, 2, 1, 8, 7, 6, 5})},
    };
    // Every converter is tried on all four files. Only the one of its own bit count may succeed,
    // and a null file and record must be refused.
    for (const Case& c : cases) {
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(testing::Message() << c.name << " on file " << f);
            BMPData out;
            // A marker value: a converter that refuses must leave it at 99.
            out.width = 99;
            EXPECT_EQ(c.convert(&files[f], &out), f == c.takes);
            if (f != c.takes) {
                EXPECT_EQ(out.width, 99u) << "a refused file leaves the record alone";
                continue;
            }
            EXPECT_EQ(out.width, 2u);
            EXPECT_EQ(out.height, 1u);
            EXPECT_EQ(out.bitsPerPixel, c.bits);
            // The 24-bit converter turns the stored B, G, R into R, G, B, and the 32-bit one turns
            // B, G, R, A into A, R, G, B: 1, 2, 3, 4 becomes 4, 3, 2, 1.
            EXPECT_EQ(pixelsOf(out), c.pixels);
        }
        EXPECT_FALSE(c.convert(nullptr, nullptr));
    }
}

TEST(BmpConverters, RowsKeepTheFileOrder) {
    // One pixel per row across three rows, to show the converter does not reorder rows, only the
    // bytes inside each pixel.
    BMPFile f = bmp(1, 3, 24, bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    BMPData out;
    ASSERT_TRUE(LoadBMPDataBit24(&f, &out));
    EXPECT_EQ(pixelsOf(out), bytes({3, 2, 1, 6, 5, 4, 9, 8, 7}));
}

TEST(FlipBmpData, ReversesTheRows) {
    struct Case {
        uint32_t width, height, bits;
        std::string pixels, flipped;
        bool ok;
    };
    // A row is width × bits / 8 bytes. For 2 × 3 at 8 bits, the rows {1, 2}, {3, 4}, {5, 6} come
    // back as {5, 6}, {3, 4}, {1, 2}. A single row stays as it is. Five bytes fall short of the
    // six the rows need, so that case returns false and keeps its bytes.
    const Case cases[] = {
        {2, 3, 8, bytes({1, 2, 3, 4, 5, 6}), bytes({5, 6, 3, 4, 1, 2}), true},
        {1, 2, 32, bytes({1, 2, 3, 4, 5, 6, 7, 8}), bytes({5, 6, 7, 8, 1, 2, 3, 4}), true},
        {1, 4, 24, bytes({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}), bytes({4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1}), true},
        {3, 1, 24, bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}), bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}), true},
        // Pixels shorter than the rows they claim are left alone.
        {2, 3, 8, bytes({1, 2, 3, 4, 5}), bytes({1, 2, 3, 4, 5}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.bits);
        BMPData d = picture(c.width, c.height, c.bits, c.pixels);
        EXPECT_EQ(FlipBMPData(&d), c.ok);
        EXPECT_EQ(pixelsOf(d), c.flipped);
    }
    // A default record with no pixels, and a null pointer, are both refused.
    BMPData empty;
    EXPECT_FALSE(FlipBMPData(&empty));
    EXPECT_FALSE(FlipBMPData(nullptr));
}

// ---- writers -----------------------------------------------------------------

class PictureWriterTest : public qzk_test::TempFolderTest {};

// Reads four bytes little-endian, from the highest byte down. The bytes 36 00 00 00 give 54.
uint32_t le32At(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}
// The same for two bytes: low byte first, high byte shifted up by 8.
uint32_t le16At(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

TEST_F(PictureWriterTest, BmpFilesReadBackAsWritten) {
    struct Case {
        uint32_t width, height, bits;
        std::string pixels;  // R, G, B or A, R, G, B
        std::string stored;  // the pixel bytes of the file: B, G, R or B, G, R, A
    };
    const Case cases[] = {
        {3, 2, 24, bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}),
         bytes({3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16})},
        {1, 2, 32, bytes({255, 10, 20, 30, 128, 40, 50, 60}), bytes({30, 20, 10, 255, 60, 50, 40, 128})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const std::string file = path("out.bmp");
        BMPData d = picture(c.width, c.height, c.bits, c.pixels);
        ASSERT_TRUE(SaveBMPData(file.c_str(), &d));
        const std::string written = qzk_test::readFile(file);
        // A 54-byte header, then the pixels with no row padding. 3 × 2 at 24 bits gives 54 + 18 =
        // 72, and 1 × 2 at 32 bits gives 54 + 8 = 62.
        const uint32_t size = 54 + c.width * c.height * c.bits / 8;
        ASSERT_EQ(written.size(), size);
        EXPECT_EQ(written.substr(0, 2), "BM");
        // Offset 2 holds the file size, 6 reserved zeros, 10 the pixel offset and 14 the 40-byte
        // info header size. Width and height follow at 18 and 22, then one plane at 26 and the bit
        // count at 28. Bytes 30 to 53 are all zero.
        EXPECT_EQ(le32At(written, 2), size);
        EXPECT_EQ(le32At(written, 6), 0u);
        EXPECT_EQ(le32At(written, 10), 54u);
        EXPECT_EQ(le32At(written, 14), 40u);
        EXPECT_EQ(le32At(written, 18), c.width);
        EXPECT_EQ(le32At(written, 22), c.height);
        EXPECT_EQ(le16At(written, 26), 1u);
        EXPECT_EQ(le16At(written, 28), c.bits);
        for (size_t at = 30; at < 54; at += 4) EXPECT_EQ(le32At(written, at), 0u) << at;
        // The file keeps the row order given and reverses only the channels in each pixel.
        EXPECT_EQ(written.substr(54), c.stored);
        BMPData back;
        // Both the BMP reader and the reader that picks by file type must return the R, G, B or A,
        // R, G, B bytes that were written.
        ASSERT_EQ(LoadBMPFile(file.c_str(), &back), 0);
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.height, c.height);
        EXPECT_EQ(back.bitsPerPixel, c.bits);
        EXPECT_EQ(pixelsOf(back), c.pixels);
        BMPData chosen;
        ASSERT_EQ(LoadImageFromFile(file.c_str(), &chosen), 0);
        EXPECT_EQ(pixelsOf(chosen), c.pixels);
    }
}

TEST_F(PictureWriterTest, BmpWritesThatCannotSucceedAreRefused) {
    // Each write here is refused: a 16-bit picture, pixels shorter than 2 × 2 × 3 bytes, a folder
    // that does not exist, and a null record.
    BMPData sixteen = picture(2, 1, 16, bytes({1, 2, 3, 4}));
    EXPECT_FALSE(SaveBMPData(path("a.bmp").c_str(), &sixteen));
    BMPData shortPixels = picture(2, 2, 24, bytes({1, 2, 3}));
    EXPECT_FALSE(SaveBMPData(path("b.bmp").c_str(), &shortPixels));
    BMPData fine = picture(1, 1, 24, bytes({1, 2, 3}));
    EXPECT_FALSE(SaveBMPData(path("missing/c.bmp").c_str(), &fine));
    EXPECT_FALSE(SaveBMPData(path("d.bmp").c_str(), nullptr));
    // A refused write must leave no file behind.
    for (const char* name : {"a.bmp", "b.bmp", "d.bmp"}) EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
    // A failed write keeps the old file.
    put("e.bmp", "old");
    EXPECT_FALSE(SaveBMPData(path("e.bmp").c_str(), &sixteen));
    EXPECT_EQ(qzk_test::readFile(path("e.bmp")), "old");
}

TEST_F(PictureWriterTest, BmpReadIntoADecodedPicture) {
    std::string palette(1024, '\0');
    // An 8-bit paletted file, which LoadBMPFile turns down with -5. A missing file gives -2.
    put("eight.bmp", picfix::bmpFile(2, 1, 8, bytes({1, 2}), palette));
    put("wide.bmp", picfix::bmpFile(1, 1, 24, bytes({1, 2, 3})));
    BMPData d;
    EXPECT_EQ(LoadBMPFile(path("eight.bmp").c_str(), &d), -5);
    EXPECT_EQ(LoadBMPFile(path("none.bmp").c_str(), &d), -2);
    ASSERT_EQ(LoadBMPFile(path("wide.bmp").c_str(), &d), 0);
    // One 24-bit pixel stored as 1, 2, 3 comes back as 3, 2, 1.
    EXPECT_EQ(pixelsOf(d), bytes({3, 2, 1}));
}

TEST_F(PictureWriterTest, Tga32FilesReadBackAsWritten) {
    // Two rows of two A, R, G, B pixels, top row first.
    const std::string pixels = bytes({255, 1, 2, 3, 128, 4, 5, 6, 0, 7, 8, 9, 64, 10, 11, 12});
    BMPData d = picture(2, 2, 32, pixels);
    const std::string file = path("out.tga");
    ASSERT_TRUE(SaveTGA32Data(file.c_str(), &d));
    const std::string written = qzk_test::readFile(file);
    // An 18-byte header with no ID or colour map, then 2 × 2 × 4 pixel bytes.
    ASSERT_EQ(written.size(), 18u + 16u);
    EXPECT_EQ(written.substr(0, 12), std::string(reinterpret_cast<const char*>(g_ucUTGAcompare), 12));
    EXPECT_EQ(le16At(written, 12), 2u);
    EXPECT_EQ(le16At(written, 14), 2u);
    EXPECT_EQ(written[16], 32);
    // By the TGA standard, 0x28 sets bit 5 (top row first) and gives 8 alpha bits in the low
    // nibble.
    EXPECT_EQ(written[17], 0x28);
    EXPECT_EQ(written.substr(18, 4), bytes({3, 2, 1, 255})) << "stored B, G, R, A";
    BMPData back;
    // The reader must hand back the same A, R, G, B bytes in the same row order.
    ASSERT_EQ(LoadTGAFile(file.c_str(), &back), 0);
    EXPECT_EQ(back.width, 2u);
    EXPECT_EQ(back.height, 2u);
    EXPECT_EQ(back.bitsPerPixel, 32u);
    EXPECT_EQ(pixelsOf(back), pixels) << "the top row stays first";

    // Only 32-bit pictures are written; a 24-bit one is refused and leaves no file.
    BMPData rgb = picture(1, 1, 24, bytes({1, 2, 3}));
    EXPECT_FALSE(SaveTGA32Data(path("rgb.tga").c_str(), &rgb));
    EXPECT_FALSE(SaveTGA32Data(path("missing/x.tga").c_str(), &d));
    EXPECT_FALSE(std::filesystem::exists(path("rgb.tga")));
}

TEST_F(PictureWriterTest, CreatedAndLoadedPicturesSaveAsBmp) {
    ImageData image;
    struct Refused {
        unsigned w, h, bits;
    };
    // A zero width, height or bit count is refused, and the picture stays unloaded with an empty
    // name.
    for (const Refused& r : {Refused{0, 2, 24}, Refused{2, 0, 24}, Refused{2, 2, 0}}) {
        EXPECT_FALSE(image.Create(r.w, r.h, r.bits));
        EXPECT_EQ(image.loaded(), 0);
        EXPECT_EQ(image.name(), "");
    }
    // A created picture is named "noname" and zero-filled. At 24 bits a 3-pixel row is 9 bytes, so
    // 2 rows make 18.
    ASSERT_TRUE(image.Create(3, 2, 24));
    EXPECT_EQ(image.name(), "noname");
    EXPECT_EQ(image.loaded(), 1);
    EXPECT_EQ(image.width(), 3u);
    EXPECT_EQ(image.height(), 2u);
    EXPECT_EQ(image.bitsPerPixel(), 24u);
    EXPECT_EQ(image.bytesPerRow(), 9u);
    EXPECT_EQ(image.bytesInAll(), 18u);
    ASSERT_EQ(image.length(), 18u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.pixels()), 18), std::string(18, '\0'));
    // A refused Create keeps the picture made before it.
    EXPECT_FALSE(image.Create(0, 1, 32)) << "a refusal keeps the created picture";
    EXPECT_EQ(image.width(), 3u);
    ASSERT_TRUE(image.SaveBMP(path("blank.bmp").c_str()));
    // Saving the blank 3 × 2 picture gives 54 header bytes plus 18 zero pixel bytes.
    EXPECT_EQ(qzk_test::readFile(path("blank.bmp")).size(), 54u + 18u);

    put("pic.bmp", picfix::bmpFile(2, 1, 32, bytes({1, 2, 3, 4, 5, 6, 7, 8})));
    // Loading a picture with the same ImageData replaces the blank one. Saving it again must give
    // back the source file's header and its stored B, G, R, A bytes.
    ASSERT_TRUE(image.Load(path("pic.bmp").c_str()));
    ASSERT_TRUE(image.SaveBMP(path("again.bmp").c_str()));
    ImageData back;
    ASSERT_TRUE(back.Load(path("again.bmp").c_str()));
    EXPECT_EQ(back.width(), 2u);
    EXPECT_EQ(back.bitsPerPixel(), 32u);
    // Read through ImageData, the stored 1, 2, 3, 4 comes back as 4, 3, 2, 1: A, R, G, B.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.pixels()), back.length()),
              bytes({4, 3, 2, 1, 8, 7, 6, 5}));
    EXPECT_EQ(qzk_test::readFile(path("again.bmp")),
              qzk_test::readFile(path("pic.bmp")).substr(0, 54) + bytes({1, 2, 3, 4, 5, 6, 7, 8}))
        << "the file written is the file read";

    ImageData sixteen;
    // A 16-bit picture can be created but not saved as BMP.
    ASSERT_TRUE(sixteen.Create(1, 1, 16));
    EXPECT_FALSE(sixteen.SaveBMP(path("sixteen.bmp").c_str()));
}

// ---- S3TC blocks -------------------------------------------------------------

// Decodes into a fresh array of width x height R, G, B, A pixels.
std::vector<unsigned char> decode(int format, std::string src, int width, int height) {
    // The output starts filled with 0xEE so untouched bytes stand out. The target is passed by
    // address and must report 1.
    std::vector<unsigned char> out(size_t(width) * height * 4, 0xEE);
    char* dst = reinterpret_cast<char*>(out.data());
    EXPECT_EQ(DECODEDDSFormat(format, reinterpret_cast<unsigned char*>(src.data()), width, height, &dst), 1);
    return out;
}

typedef std::vector<int> Px;  // R, G, B, A
// Pixel (x, y) starts at byte (y × width + x) × 4.
Px at(const std::vector<unsigned char>& d, int width, int x, int y) {
    const size_t i = (size_t(y) * width + x) * 4;
    return {d[i], d[i + 1], d[i + 2], d[i + 3]};
}

// Colour blocks, worked by hand: c0 = 0xF800 (248, 0, 0) and c1 = 0x001F
// (0, 0, 248) with c0 > c1 give colour 2 = (165, 0, 82) and colour 3 =
// (82, 0, 165); swapped (c0 <= c1) colour 2 = (124, 0, 124) and colour 3
// black. The first row holds indices 0, 1, 2, 3 (0xE4), the second 3, 2,
// 1, 0 (0x1B), the others 0.
const std::string kFourColours = bytes({0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x1B, 0x00, 0x00});
// kFourColours with the two end colours swapped, so c0 = 0x001F is not above c1 = 0xF800 and the
// three-colour form is used.
const std::string kThreeColours = bytes({0x1F, 0x00, 0x00, 0xF8, 0xE4, 0x1B, 0x00, 0x00});

TEST(S3tcBlocks, ColourBlocks) {
    struct Case {
        const char* what;
        int format;
        std::string block;
        Px row0[4];
        Px row1first;
    };
    // The row byte 0x1B holds indices 3, 2, 1, 0 from the low bits up, so pixel (3, 1) takes index
    // 0. Rows 2 and 3 are all index 0, so pixel (2, 3) must equal row0[0].
    const Case cases[] = {
        {"DXT1, four colours",
         DDS_FORMAT_DXT1,
         kFourColours,
         {{248, 0, 0, 255}, {0, 0, 248, 255}, {165, 0, 82, 255}, {82, 0, 165, 255}},
         {82, 0, 165, 255}},
        {"DXT1, three colours and transparent",
         DDS_FORMAT_DXT1,
         kThreeColours,
         {{0, 0, 248, 255}, {248, 0, 0, 255}, {124, 0, 124, 255}, {0, 0, 0, 0}},
         {0, 0, 0, 0}},
        {"colour block alone keeps alpha 255",
         3,
         kThreeColours,
         {{0, 0, 248, 255}, {248, 0, 0, 255}, {124, 0, 124, 255}, {0, 0, 0, 255}},
         {0, 0, 0, 255}},
        // Green: 0x07E0 expands to 252; 0x0020 to 4: (2 x 252 + 4) / 3 = 169, (252 + 8) / 3 = 86.
        {"DXT1, green",
         DDS_FORMAT_DXT1,
         bytes({0xE0, 0x07, 0x20, 0x00, 0xE4, 0x1B, 0, 0}),
         {{0, 252, 0, 255}, {0, 4, 0, 255}, {0, 169, 0, 255}, {0, 86, 0, 255}},
         {0, 86, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> d = decode(c.format, c.block, 4, 4);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(at(d, 4, x, 0), c.row0[x]) << x;
        EXPECT_EQ(at(d, 4, 0, 1), c.row1first);
        EXPECT_EQ(at(d, 4, 3, 1), c.row0[0]);
        EXPECT_EQ(at(d, 4, 2, 3), c.row0[0]);
    }
}

TEST(S3tcBlocks, ExplicitAlpha) {
    // Alpha nibbles 1, 2, 3, ..., the first pixel in the low nibble; the last byte holds 15 and 0.
    std::string alpha = bytes({0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB, 0xED, 0x0F});
    // An 8-byte explicit-alpha block followed by a colour block. Each 4-bit alpha is multiplied by
    // 16, so 1 gives 16, 15 gives 240 and 0 gives 0.
    const std::vector<unsigned char> d = decode(DDS_FORMAT_DXT3, alpha + kThreeColours, 4, 4);
    const int expected[16] = {16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 0};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(at(d, 4, i % 4, i / 4)[3], expected[i]) << i;
    // Pixel 3 has alpha nibble 4, so alpha 64. Its colour index 3 in the three-colour block gives
    // black here, with no transparency.
    EXPECT_EQ(at(d, 4, 3, 0), (Px{0, 0, 0, 64})) << "index 3 is black without DXT1's transparency";
}

TEST(S3tcBlocks, InterpolatedAlpha) {
    // Pixels 0 to 7 take indices 0 to 7 (the 24 bits 0xFAC688), pixels 8 to 15 index 0.
    struct Case {
        int a0, a1;
        int expected[8];
    };
    const Case cases[] = {
        // a0 > a1: (8 - i) a0 + (i - 1) a1 over 7: 1300/7, 1100/7 ... 800/7.
        {200, 100, {200, 100, 185, 171, 157, 142, 128, 114}},
        // a0 <= a1: (6 - i) a0 + (i - 1) a1 over 5 for 2..5, then 0 and 255.
        {100, 200, {100, 200, 120, 140, 160, 180, 0, 255}},
        {50, 50, {50, 50, 50, 50, 50, 50, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a0 << ", " << c.a1);
        // The three index bytes go in low byte first. The last three bytes are zero, so pixels 8
        // to 15 take index 0, which is a0.
        std::string block = bytes({c.a0, c.a1, 0x88, 0xC6, 0xFA, 0, 0, 0}) + kFourColours;
        const std::vector<unsigned char> d = decode(DDS_FORMAT_DXT5, block, 4, 4);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(at(d, 4, i % 4, i / 4)[3], c.expected[i]) << i;
        for (int i = 8; i < 16; ++i) EXPECT_EQ(at(d, 4, i % 4, i / 4)[3], c.a0) << i;
        // Pixel (2, 0) has colour index 2 from kFourColours and alpha index 2, so the two halves
        // of the block are decoded together.
        EXPECT_EQ(at(d, 4, 2, 0), (Px{165, 0, 82, c.expected[2]}));
    }
}

TEST(S3tcBlocks, BlocksRunLeftToRightThenDownAndEdgesAreCut) {
    // Block 0 all colour 0 (red), block 1 all colour 1 (blue), block 2 all
    // colour 2, block 3 all colour 3.
    auto solid = [](int index) {
        // The index is copied into all four 2-bit fields of a row byte. Index 2 gives 2 | 8 | 32 |
        // 128 = 0xAA, so the whole 4 × 4 block shares one colour.
        const int row = index | index << 2 | index << 4 | index << 6;
        return bytes({0x00, 0xF8, 0x1F, 0x00, row, row, row, row});
    };
    const std::string blocks = solid(0) + solid(1) + solid(2) + solid(3);
    const Px red{248, 0, 0, 255}, blue{0, 0, 248, 255}, c2{165, 0, 82, 255}, c3{82, 0, 165, 255};
    struct Case {
        int width, height;
        std::vector<std::pair<std::pair<int, int>, Px>> probes;
    };
    // Blocks are laid left to right, then down. In 8 × 8, block 1 covers x 4 to 7 and y 0 to 3,
    // and block 2 covers x 0 to 3 and y 4 to 7. 16 × 4 puts all four blocks in one row. In 6 × 5,
    // pixel (5, 4) lies in block 3.
    const Case cases[] = {
        {8, 8, {{{0, 0}, red}, {{7, 0}, blue}, {{4, 3}, blue}, {{0, 4}, c2}, {{3, 7}, c2}, {{4, 4}, c3}, {{7, 7}, c3}}},
        {16, 4, {{{3, 0}, red}, {{4, 0}, blue}, {{8, 3}, c2}, {{15, 3}, c3}}},
        // 6 x 5: two blocks across, two down; the parts past the edge are dropped.
        {6, 5, {{{3, 3}, red}, {{5, 0}, blue}, {{0, 4}, c2}, {{5, 4}, c3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Four bytes beyond the picture, set to 0xEE, catch any write past its last pixel.
        std::vector<unsigned char> out(size_t(c.width) * c.height * 4 + 4, 0xEE);
        char* dst = reinterpret_cast<char*>(out.data());
        std::string src = blocks;
        ASSERT_EQ(
            DECODEDDSFormat(DDS_FORMAT_DXT1, reinterpret_cast<unsigned char*>(src.data()), c.width, c.height, &dst), 1);
        for (const auto& [xy, px] : c.probes)
            EXPECT_EQ(at(out, c.width, xy.first, xy.second), px) << xy.first << "," << xy.second;
        EXPECT_EQ(out[out.size() - 1], 0xEE) << "nothing is written past the picture";
    }
}

TEST(S3tcBlocks, PlainPixels) {
    // Three-byte pixels gain alpha 255.
    const std::vector<unsigned char> rgb = decode(DDS_FORMAT_RGB, bytes({1, 2, 3, 4, 5, 6}), 2, 1);
    EXPECT_EQ(at(rgb, 2, 0, 0), (Px{1, 2, 3, 255}));
    EXPECT_EQ(at(rgb, 2, 1, 0), (Px{4, 5, 6, 255}));
    // The four-byte form takes its source over.
    unsigned char* src = new unsigned char[8]{9, 8, 7, 6, 5, 4, 3, 2};
    std::vector<unsigned char> out(8);
    char* dst = reinterpret_cast<char*>(out.data());
    EXPECT_EQ(DECODEDDSFormat(DDS_FORMAT_RGBA, src, 1, 2, &dst), 1);
    EXPECT_EQ(out, (std::vector<unsigned char>{9, 8, 7, 6, 5, 4, 3, 2}));
    // A null target, or a null address for it, makes the decoder return 0.
    char* none = nullptr;
    unsigned char block[8] = {};
    EXPECT_EQ(DECODEDDSFormat(DDS_FORMAT_DXT1, block, 4, 4, &none), 0);
    EXPECT_EQ(DECODEDDSFormat(DDS_FORMAT_DXT1, block, 4, 4, nullptr), 0);
}

}  // namespace picture_writer_test
