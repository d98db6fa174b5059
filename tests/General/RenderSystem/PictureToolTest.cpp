// The picture tool: PNG pictures become UDI, TGA and BMP files that the
// game's readers load and draw with the texels the tool was given, and
// requests it cannot honour are refused with a message.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLTextureManager.h"
#include "tests/General/RenderSystem/RenderTestValues.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using qzk_test::Rgba;

namespace {

// Uses libpng's simplified API, which needs the struct zeroed and its version set. A row stride of
// 0 tells libpng the rows are packed at width × 4 bytes, so texels must hold width × height
// entries. The call returns nonzero on success.
bool writePng(const std::string& path, int width, int height, const std::vector<Rgba>& texels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, texels.data(), 0, nullptr) != 0;
}

// 8 x 4 texels of 12 distinct colours with varied alpha.
std::vector<Rgba> sample() {
    std::vector<Rgba> t;
    for (int i = 0; i < 32; ++i) {
        // Because 5 and 12 share no factor, k takes every value from 0 to 11 once in each run of
        // twelve texels. For example, i = 1 gives k = 5 and the texel (108, 160, 185, 255). Values
        // of k from 6 up get alpha 46 to 51, below the 128 that R5G5B5A1 keeps as opaque.
        int k = (i * 5) % 12;
        t.push_back({uint8_t(k * 21 + 3), uint8_t(255 - k * 19), uint8_t(k * 37 % 256), uint8_t(k < 6 ? 255 : 40 + k)});
    }
    return t;
}

using rendertest::widen;

// What a texel becomes in the pixel format: the tool keeps the highest bits
// of each channel, GL widens them again.
Rgba through(const Rgba& c, const std::string& format, int bits) {
    // The expected value is built from the top bits of each channel (>> 3 keeps 5, >> 2 keeps 6,
    // >> 4 keeps 4), passed through widen. The one alpha bit is set from 128 up.
    if (format == "R5G5B5A1") return {widen(c.r >> 3, 5), widen(c.g >> 3, 5), widen(c.b >> 3, 5), uint8_t(c.a >= 128 ? 255 : 0)};
    if (format == "R5G6B5") return {widen(c.r >> 3, 5), widen(c.g >> 2, 6), widen(c.b >> 3, 5), 255};
    if (format == "R4G4B4A4") return {widen(c.r >> 4, 4), widen(c.g >> 4, 4), widen(c.b >> 4, 4), widen(c.a >> 4, 4)};
    if (format == "L8A8") {
        // Luminance weights of 0.299, 0.587 and 0.114, scaled by 1000, with 500 added so the
        // integer divide rounds. Pure red (255, 0, 0) gives (76245 + 500) / 1000 = 76. Alpha
        // passes through unchanged.
        uint8_t l = static_cast<uint8_t>((c.r * 299 + c.g * 587 + c.b * 114 + 500) / 1000);
        return {l, l, l, c.a};
    }
    // Pictures with no pixel format keep all 8 bits per channel; at 24 bits the alpha is lost and
    // reads back as 255.
    if (bits == 24) return {c.r, c.g, c.b, 255};
    return c;
}

class PictureToolTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearAtEnd<GLTextureManager>();  // made by the first picture loaded
        // texels is already filled by its member initialiser here, so each test starts with the
        // same 8 × 4 in.png.
        ASSERT_TRUE(writePng(folder.file("in.png"), 8, 4, texels));
    }
    void TearDown() override { life.stopAll(); }
    qzk_test::Services life;
    // Runs qzk_picture with args, sending its error output to err.txt, and returns the exit
    // status. The error text is read back only when err is given.
    int tool(const std::string& args, std::string* err = nullptr) {
        std::string errFile = folder.file("err.txt");
        int status = qzk_test::runTool("qzk_picture", args, "", errFile);
        if (err != nullptr) *err = qzk_test::readFile(errFile);
        return status;
    }
    // Quoted because the arguments go through a shell.
    std::string in() const { return qzk_test::shellQuote(folder.file("in.png")); }

    qzk_test::TempFolder folder;
    std::vector<Rgba> texels = sample();
};

}  // namespace

TEST_F(PictureToolTest, EveryOutputFormDrawsThePictureItWasGiven) {
    struct Case {
        const char* args;
        const char* out;
        const char* format;
        int bits;
        bool upsideDown;  // rows handed to GL bottom row first
    } cases[] = {
        {"", "a.udi", "", 32, false},
        {"--bits 24 --zlib", "b.udi", "", 24, false},
        {"--format R8G8B8A8", "c.udi", "", 32, false},
        {"--format R5G5B5A1 --zlib", "d.udi", "R5G5B5A1", 16, false},
        {"--format R5G6B5", "e.udi", "R5G6B5", 16, false},
        {"--format R4G4B4A4", "f.udi", "R4G4B4A4", 16, false},
        {"--format L8A8", "g.udi", "L8A8", 16, false},
        {"--format R8G8B8A8 --palette 16", "h.udi", "", 32, false},
        {"--format R5G6B5 --palette 256 --zlib", "i.udi", "R5G6B5", 16, false},
        {"--format R4G4B4A4 --palette 16", "j.udi", "R4G4B4A4", 16, false},
        {"", "k.tga", "", 32, false},
        {"--bits 24 --rle", "l.tga", "", 24, false},
        {"--rle --bottom-up", "m.tga", "", 32, false},
        {"", "n.bmp", "", 32, true},
        {"--bits 24 --top-row-first", "o.bmp", "", 24, false},
    };
    // Each case converts in.png, loads the result through the game's texture manager, draws it and
    // compares every texel read back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        std::string out = folder.file(c.out);
        // Options come first, then the input, then the output.
        ASSERT_EQ(tool(std::string(c.args) + " " + in() + " " + qzk_test::shellQuote(out)), 0);
        GLTexture* t = gxGetTextureManager()->LoadTexture(out.c_str(), nullptr);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->width(), 8u);
        ASSERT_EQ(t->height(), 4u);
        std::vector<Rgba> seen = qzk_test::drawAndReadTexture(t->glName(), 8, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // For a case drawn bottom row first, screen row y holds picture row 3 - y, so y =
                // 0 is compared with the fourth row of texels.
                int from = (c.upsideDown ? 3 - y : y) * 8 + x;
                ASSERT_EQ(seen[y * 8 + x], through(texels[from], c.format, c.bits)) << x << "," << y;
            }
    }
}

TEST_F(PictureToolTest, RunLengthPacketsAreSmallerForRepeatedPixels) {
    // One colour over 64 × 64, so RLE can pack runs at full length.
    std::vector<Rgba> flat(64 * 64, Rgba{1, 2, 3, 255});
    ASSERT_TRUE(writePng(folder.file("flat.png"), 64, 64, flat));
    std::string flatIn = qzk_test::shellQuote(folder.file("flat.png"));
    // The size is checked against an 18-byte header plus 32 packets of a count byte and one 4-byte
    // pixel.
    ASSERT_EQ(tool("--rle " + flatIn + " " + qzk_test::shellQuote(folder.file("flat.tga"))), 0);
    std::string file = qzk_test::readFile(folder.file("flat.tga"));
    // 4096 pixels in 32 repeat packets of 128, five bytes each.
    EXPECT_EQ(file.size(), 18u + 32 * 5);
}

TEST_F(PictureToolTest, RefusesWhatItCannotWrite) {
    std::vector<Rgba> many;
    // Thirty-two reds that all differ, so a 16-entry palette cannot hold them.
    for (int i = 0; i < 32; ++i) many.push_back({uint8_t(i), 0, 0, 255});
    ASSERT_TRUE(writePng(folder.file("many.png"), 8, 4, many));
    // A file with the right extension but not PNG content, which must give the "cannot read"
    // refusal.
    ASSERT_TRUE(qzk_test::writeFile(folder.file("text.png"), std::string("not a png")));
    std::string manyIn = qzk_test::shellQuote(folder.file("many.png"));
    std::string out = qzk_test::shellQuote(folder.file("o.udi"));
    struct Refusal {
        std::string args;
        const char* message;
    } cases[] = {
        {"--format R8G8B8A8 --palette 16 " + manyIn + " " + out,
         "the picture has 32 colours, more than a palette of 16 entries holds"},
        {"--palette 16 " + in() + " " + out, "a paletted picture needs pixel format"},
        {"--format L8A8 --palette 256 " + in() + " " + out, "a paletted picture needs pixel format"},
        {"--format RGB " + in() + " " + out, "unknown pixel format: RGB"},
        {"--palette 17 " + in() + " " + out, "the palette holds 16 or 256 entries"},
        {"--bits 16 " + in() + " " + out, "A8R8G8B8 pictures have 24 or 32 bits"},
        {"--format R5G6B5 --bits 24 " + in() + " " + out, "--bits is for A8R8G8B8 UDI pictures"},
        {"--bits 8 " + in() + " " + qzk_test::shellQuote(folder.file("o.tga")), "TGA pictures have 24 or 32 bits"},
        {"--rle " + in() + " " + out, "--rle and --bottom-up are for TGA pictures"},
        {"--zlib " + in() + " " + qzk_test::shellQuote(folder.file("o.bmp")), "are for UDI pictures"},
        {"--bits 24 " + in() + " " + qzk_test::shellQuote(folder.file("x2.bmp")), ""},
        {in() + " " + qzk_test::shellQuote(folder.file("o.png")), "the output's extension must be .udi, .tga or .bmp"},
        {in(), "one input and one output"},
        {qzk_test::shellQuote(folder.file("text.png")) + " " + out, "cannot read"},
        {qzk_test::shellQuote(folder.file("missing.png")) + " " + out, "cannot read"},
        {"--frobnicate " + in() + " " + out, "unknown option --frobnicate"},
    };
    // A 24-bit BMP of width 8 has 24-byte rows: no padding, so that one is written.
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.args);
        std::string err;
        int status = tool(r.args, &err);
        // An empty message marks a case that must succeed; the error text is shown only if it does
        // not.
        if (std::string(r.message).empty()) {
            EXPECT_EQ(status, 0) << err;
            continue;
        }
        EXPECT_EQ(status, 1);
        // rfind with start 0 finds only a match at the very beginning, so this checks that the
        // message starts with the tool's prefix.
        EXPECT_EQ(err.rfind("qzk_picture: ", 0), 0u) << err;
        EXPECT_NE(err.find(r.message), std::string::npos) << err;
    }
    // At 3 pixels and 24 bits a BMP row is 9 bytes, not a multiple of 4. The tool refuses it and
    // must leave no output file.
    std::vector<Rgba> odd(3 * 2, Rgba{9, 9, 9, 255});
    ASSERT_TRUE(writePng(folder.file("odd.png"), 3, 2, odd));
    std::string err;
    EXPECT_EQ(tool("--bits 24 " + qzk_test::shellQuote(folder.file("odd.png")) + " " +
                       qzk_test::shellQuote(folder.file("odd.bmp")),
                   &err),
              1);
    EXPECT_NE(err.find("rows of 9 bytes need padding"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("odd.bmp")));
    // --help ends with status 0.
    EXPECT_EQ(tool("--help"), 0);
}
