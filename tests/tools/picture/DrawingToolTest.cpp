// Tests of the picture tool's drawing descriptions: each statement draws the
// texels worked out by hand from the description language, colours blend
// "source over" with halves rounded to even, a drawn picture becomes a TGA
// file through qzk_picture, and a faulty description is refused with its
// file and line named.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/Support/TestSupport.h"
#include "tools/common/ToolIO.h"
#include "tools/picture/DrawingInput.h"

namespace {

using Texel = std::array<int, 4>;

Texel at(const qzk_picture::Picture& p, uint32_t x, uint32_t y) {
    const size_t i = 4 * (size_t(y) * p.width + x);
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

qzk_picture::Picture draw(const std::string& description) {
    qzk_picture::Picture p;
    std::string error;
    EXPECT_TRUE(qzk_picture::drawDescription(description, "test.txt", p, error)) << error;
    return p;
}

const Texel kBack = {0x10, 0x20, 0x30, 255};
const Texel kRed = {255, 0, 0, 255};

// "L" at (1, 2), one pixel a cell: its stem is column 1, rows 2 to 8; its
// foot row 8, columns 1 to 5; the cell right of the stem is background.
TEST(DrawingTest, TextSetsTheCellsOfItsBlockLetters) {
    const qzk_picture::Picture p = draw("picture p 16 12 102030\ntext 1 2 1 ff0000 L\n");
    ASSERT_EQ(p.width, 16u);
    ASSERT_EQ(p.height, 12u);
    for (uint32_t y = 2; y <= 8; ++y) EXPECT_EQ(at(p, 1, y), kRed) << y;
    for (uint32_t x = 1; x <= 5; ++x) EXPECT_EQ(at(p, x, 8), kRed) << x;
    EXPECT_EQ(at(p, 2, 2), kBack);
    EXPECT_EQ(at(p, 6, 8), kBack);
    EXPECT_EQ(at(p, 1, 9), kBack);
    EXPECT_EQ(at(p, 0, 0), kBack);
}

// Scale 2: "I"'s top row " ### " covers x 2 to 7 and y 0 to 1; the next
// letter starts 12 pixels on (six cells); a lowercase letter is its capital;
// a sign without a glyph draws "?" (its row 6 has one cell, column 2).
TEST(DrawingTest, ScaledTextAdvancesSixCellsAndMapsLettersAndUnknownSigns) {
    const qzk_picture::Picture p = draw("picture p 40 20 102030\ntext 0 0 2 ff0000 ii@\n");
    for (uint32_t x = 2; x <= 7; ++x)
        for (uint32_t y = 0; y <= 1; ++y) EXPECT_EQ(at(p, x, y), kRed) << x << "," << y;
    EXPECT_EQ(at(p, 1, 0), kBack);
    EXPECT_EQ(at(p, 8, 0), kBack);
    EXPECT_EQ(at(p, 14, 0), kRed) << "the second I";
    EXPECT_EQ(at(p, 13, 0), kBack);
    // "?" at x 24: row 6 (y 12, 13) has only column 2 (x 28, 29).
    EXPECT_EQ(at(p, 28, 12), kRed);
    EXPECT_EQ(at(p, 27, 12), kBack);
    EXPECT_EQ(at(p, 30, 12), kBack);
}

// ctext centres (length x 6 - 1) cells: "A" in 16 pixels leaves 11, so it
// starts at x 5 (floor of 5.5); "A"'s top row " ### " is x 6 to 8. A '#' in
// a text line is a sign of the text, not a comment: it draws "?".
TEST(DrawingTest, CentredTextStartsAtHalfTheFreeWidthRoundedDown) {
    const qzk_picture::Picture p = draw("picture p 16 8 102030\nctext 0 1 ff0000 A\n");
    EXPECT_EQ(at(p, 5, 0), kBack);
    for (uint32_t x = 6; x <= 8; ++x) EXPECT_EQ(at(p, x, 0), kRed) << x;
    EXPECT_EQ(at(p, 9, 0), kBack);
    EXPECT_EQ(at(p, 5, 1), kRed) << "A's second row starts at its first cell";
    const qzk_picture::Picture hash = draw("picture p 8 8 102030\ntext 0 0 1 ff0000 #\n");
    EXPECT_EQ(at(hash, 2, 6), kRed) << "the ? glyph's dot";
}

// Half-transparent red (alpha 0x80 = 128) over opaque black: alpha stays
// 255, red 255 x 128 / 255 = 128. Over a clear picture it keeps its own
// colour and alpha 128. A gradient 0 to 255 over three rows gives 127.5 in
// the middle, rounded to the even 128; 0 to 1 over three rows gives 0.5,
// rounded to the even 0.
TEST(DrawingTest, ColoursBlendSourceOverAndGradientsRoundHalvesToEven) {
    const qzk_picture::Picture over = draw("picture p 4 4 000000ff\nrect 1 1 2 2 ff000080\n");
    EXPECT_EQ(at(over, 1, 1), (Texel{128, 0, 0, 255}));
    EXPECT_EQ(at(over, 2, 2), (Texel{128, 0, 0, 255}));
    EXPECT_EQ(at(over, 3, 3), (Texel{0, 0, 0, 255}));
    EXPECT_EQ(at(over, 0, 1), (Texel{0, 0, 0, 255}));
    const qzk_picture::Picture clear = draw("picture p 4 4 00000000\nrect 0 0 1 1 ff000080\n");
    EXPECT_EQ(at(clear, 0, 0), (Texel{255, 0, 0, 128}));
    const qzk_picture::Picture blend = draw("picture p 2 3 000000\ngradient ff000000 00ff01ff\n");
    EXPECT_EQ(at(blend, 1, 0), (Texel{255, 0, 0, 0}));
    EXPECT_EQ(at(blend, 1, 1), (Texel{128, 128, 0, 128}));
    EXPECT_EQ(at(blend, 0, 2), (Texel{0, 255, 1, 255}));
}

// A disc of radius 2 at (5, 5) holds the cells with d² <= 4: (5, 3) and
// (6, 6) (d² 2) but not (7, 6) (d² 5). A ring of radius 3 and width 1
// holds 4 <= d² <= 9: (8, 5) and (7, 5), not (6, 5) or the middle. Shapes
// reaching past the picture draw their part inside it.
TEST(DrawingTest, DiscsAndRingsHoldTheCellsWithinTheirRadii) {
    const qzk_picture::Picture disc = draw("picture p 12 12 102030\ndisc 5 5 2 ff0000\n");
    EXPECT_EQ(at(disc, 5, 3), kRed);
    EXPECT_EQ(at(disc, 6, 6), kRed);
    EXPECT_EQ(at(disc, 5, 5), kRed);
    EXPECT_EQ(at(disc, 7, 6), kBack);
    const qzk_picture::Picture ring = draw("picture p 12 12 102030\nring 5 5 3 1 ff0000\n");
    EXPECT_EQ(at(ring, 8, 5), kRed);
    EXPECT_EQ(at(ring, 7, 5), kRed);
    EXPECT_EQ(at(ring, 6, 5), kBack);
    EXPECT_EQ(at(ring, 5, 5), kBack);
    const qzk_picture::Picture edge = draw("picture p 4 4 102030\ndisc 0 0 2 ff0000\nrect -5 3 60000 9 ff0000\n");
    EXPECT_EQ(at(edge, 0, 0), kRed);
    EXPECT_EQ(at(edge, 2, 0), kRed);
    EXPECT_EQ(at(edge, 2, 1), kBack);
    EXPECT_EQ(at(edge, 3, 3), kRed);
    EXPECT_EQ(at(edge, 3, 2), kBack);
}

// Faulty descriptions: each refused with the file and the line named.
TEST(DrawingTest, AFaultyDescriptionIsRefusedWithItsFileAndLine) {
    const struct {
        const char* description;
        const char* message;
    } cases[] = {
        {"", "test.txt: no picture statement"},
        {"# only a comment\n", "test.txt: no picture statement"},
        {"rect 0 0 1 1 ffffff\n", "test.txt:1: \"rect\" before the picture statement"},
        {"picture p 4 4 000000\nsquare 1 1\n", "test.txt:2: unknown statement \"square\""},
        {"picture p 4 4 000000\npicture q 4 4 000000\n", "test.txt:2: a second picture statement"},
        {"picture p 4 4 00000\n", "test.txt:1: not a colour RRGGBB or RRGGBBAA: 00000"},
        {"picture p 4 4 0000zz\n", "test.txt:1: not a colour: 0000zz"},
        {"picture p 0 4 000000\n", "test.txt:1: the picture's size must be 1 to 4096 a side"},
        {"picture p 4 4 000000\n\nrect 1 1 x 1 ffffff\n", "test.txt:3: not a number: x"},
        {"picture p 4 4 000000\nrect 1 1 1\n", "test.txt:2: a number is missing"},
        {"picture p 4 4 000000\nrect 1 1 1 1 ffffff 7\n", "test.txt:2: more than the statement takes: 7"},
        {"picture p 4 4 000000\ntext 0 0 1 ffffff\n", "test.txt:2: the text is missing"},
        {"picture p 4 4 000000\ntext 0 0 0 ffffff A\n", "test.txt:2: the text's scale must be 1 to 64"},
        {"picture p 4 4 000000\ndisc 1 1 -2 ffffff\n", "test.txt:2: the radius must not be negative"},
    };
    for (const auto& c : cases) {
        qzk_picture::Picture p;
        std::string error;
        EXPECT_FALSE(qzk_picture::drawDescription(c.description, "test.txt", p, error)) << c.description;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.description << " gave: " << error;
    }
}

class DrawingToolTest : public qzk_test::TempFolderTest {};

// qzk_picture draws a .txt input: a 32-bit TGA, top row first (descriptor
// 0x28), texels blue, green, red, alpha.
TEST_F(DrawingToolTest, TheToolDrawsADescriptionIntoAPictureFile) {
    put("in.txt", "# a comment line\npicture p 3 2 102030\nrect 2 1 1 1 ff8000\n");
    ASSERT_EQ(qzk_test::runTool("qzk_picture", {path("in.txt"), path("out.tga")}), 0);
    std::string tga;
    ASSERT_TRUE(qzk_tool::readFile(dir / "out.tga", tga));
    ASSERT_EQ(tga.size(), 18u + 3 * 2 * 4);
    EXPECT_EQ(uint8_t(tga[12]) | uint8_t(tga[13]) << 8, 3);
    EXPECT_EQ(uint8_t(tga[14]) | uint8_t(tga[15]) << 8, 2);
    EXPECT_EQ(uint8_t(tga[17]), 0x28);
    auto texel = [&](int x, int y) {
        const size_t i = 18 + 4 * size_t(y * 3 + x);
        return Texel{uint8_t(tga[i + 2]), uint8_t(tga[i + 1]), uint8_t(tga[i]), uint8_t(tga[i + 3])};
    };
    EXPECT_EQ(texel(0, 0), kBack);
    EXPECT_EQ(texel(2, 1), (Texel{255, 0x80, 0, 255}));
}

TEST_F(DrawingToolTest, TheToolNamesTheFileOfAFaultyDescription) {
    put("bad.txt", "picture p 4 4 000000\nsquare 1 1\n");
    ASSERT_NE(qzk_test::runTool("qzk_picture", {path("bad.txt"), path("out.tga")}, "", path("err.txt")), 0);
    const std::string err = qzk_test::readFile(dir / "err.txt");
    EXPECT_NE(err.find(path("bad.txt") + ":2: unknown statement \"square\""), std::string::npos) << err;
    EXPECT_NE(qzk_test::runTool("qzk_picture", {path("none.txt"), path("out.tga")}, "", path("err.txt")), 0);
    EXPECT_NE(qzk_test::readFile(dir / "err.txt").find("cannot read the drawing description"), std::string::npos);
}

}  // namespace
