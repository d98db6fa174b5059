// qzk_fontgen: renders a TrueType font with FreeType into the game's bitmap
// font form: a glyph table (".bin", 2311 bytes) and one page picture (".tga")
// holding every glyph, white with the glyph's coverage as alpha.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/common/ToolIO.h"
#include "tools/picture/PictureWriter.h"

namespace {

// Printed when --help or -h appears anywhere. The table it describes is 7 header bytes plus 256
// records of 9 bytes.
const char* const kUsage =
    "usage: qzk_fontgen --font FILE.ttf --size PIXELS --bin OUT.bin --page OUT.tga [options]\n"
    "\n"
    "Renders the characters of a TrueType font into a glyph table and a page\n"
    "picture. The glyph table: maximum width, spacing and line height (one byte\n"
    "each), two 16-bit words (page width and height, informative), then nine\n"
    "bytes for each byte value 0..255: x and y in the page (16 bits each), width,\n"
    "height, x offset and y offset from the line top (bytes, negative values\n"
    "stored as value + 256) and advance. Characters not rendered have width 0.\n"
    "\n"
    "options:\n"
    "  --chars FIRST-LAST  byte values to render (default 32-126)\n"
    "  --spacing N         pixels added after every character (default 0)\n"
    "  --outline N         draw each glyph's outline N pixels wide instead of its body,\n"
    "                      reaching N pixels around the plain glyph; advances and\n"
    "                      line metrics stay those of the plain font\n"
    "  --mono              one-bit rendering: alpha is 0 or 255\n"
    "  --page-width N      page width in pixels, a power of two (default 256)\n"
    "  --help              show this text\n";

// size 0 stands for "not given"; parse can tell it apart because --size accepts only 1 to 200.
// first and last bound the rendered byte values, both inclusive.
struct Options {
    std::string font, bin, page;
    int size = 0, first = 32, last = 126, spacing = 0, outline = 0, pageWidth = 256;
    bool mono = false;
};

// width and height are the bitmap's size, and left and top its bearing as FreeType reports it.
// advance is the pen step in whole pixels, and alpha holds the coverage row by row. x and y are
// the glyph's place in the page, set by run during layout.
struct Rendered {
    int width = 0, height = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> alpha;
    int x = 0, y = 0;
};

// The parsed value is cast to 32 bits and checked against the inclusive range low to high. On
// failure the message names what and the text given.
int number(const std::string& text, int low, int high, const char* what) {
    const int32_t v = static_cast<int32_t>(qzk_tool::parseNumber(text));
    if (v < low || v > high) qzk_tool::fail(std::string(what) + " out of range: " + text);
    return v;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) qzk_tool::fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--font") o.font = value();
        else if (a == "--size") o.size = number(value(), 1, 200, "size");
        else if (a == "--bin") o.bin = value();
        else if (a == "--page") o.page = value();
        else if (a == "--spacing") o.spacing = number(value(), 0, 255, "spacing");
        else if (a == "--outline") o.outline = number(value(), 0, 16, "outline");
        else if (a == "--mono") o.mono = true;
        else if (a == "--page-width") o.pageWidth = number(value(), 16, 4096, "page width");
        else if (a == "--chars") {
            std::string range = value();
            // The search starts after the first character, so "65-90" splits at index 2 into 65
            // and 90. Text with no later dash fails.
            size_t dash = range.find('-', 1);
            if (dash == std::string::npos) qzk_tool::fail("--chars wants FIRST-LAST");
            o.first = number(range.substr(0, dash), 1, 255, "first character");
            // last is checked against the first value already read, so "65-65" renders one
            // character and "90-65" fails.
            o.last = number(range.substr(dash + 1), o.first, 255, "last character");
        } else qzk_tool::fail("unknown argument " + a + " (see --help)");
    }
    if (o.font.empty() || o.bin.empty() || o.page.empty() || o.size == 0)
        qzk_tool::fail("--font, --size, --bin and --page are required (see --help)");
    // x & (x - 1) clears the lowest set bit and leaves zero only for a power of two: 256 & 255 is
    // 0, but 300 & 299 is 256.
    if ((o.pageWidth & (o.pageWidth - 1)) != 0) qzk_tool::fail("page width must be a power of two");
    return o;
}

// Renders one character; false when the font has no glyph for it.
bool render(FT_Library lib, FT_Face face, const Options& o, unsigned code, Rendered& out) {
    // Glyph index 0 is FreeType's missing glyph, so the character is reported absent.
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, o.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT) != 0) return false;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    // Only outline glyphs can be stroked; bitmap glyphs keep their body. The radius is in 26.6
    // fixed point, so --outline 2 gives 128, which is two pixels. StrokeBorder with destroy set to
    // 1 replaces the glyph with its outer border.
    if (o.outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        FT_Stroker_New(lib, &stroker);
        FT_Stroker_Set(stroker, o.outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
        FT_Stroker_Done(stroker);
    }
    // With destroy set to 1 the handle becomes the bitmap glyph. It is freed here on failure and
    // at the end on success.
    if (FT_Glyph_To_Bitmap(&glyph, o.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& b = bitmap->bitmap;
    out.width = static_cast<int>(b.width);
    out.height = static_cast<int>(b.rows);
    out.left = bitmap->left;
    out.top = bitmap->top;
    // An outline glyph advances like the plain glyph of the same size, so the
    // outline pass and the plain pass of a bordered text keep step.
    out.advance = static_cast<int>(face->glyph->advance.x >> 6);
    out.alpha.assign(size_t(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const unsigned char* row = b.buffer + y * b.pitch;
            // A one-bit bitmap packs eight pixels per byte, most significant bit first, so x = 10
            // reads byte 1, bit 5. Rows are reached through pitch. A gray bitmap holds one
            // coverage byte per pixel.
            uint8_t a = b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
            out.alpha[size_t(y) * out.width + x] = a;
        }
    FT_Done_Glyph(glyph);
    return true;
}

// Accepts -127 to 128 and stores a negative value as value + 256, so -3 becomes 253 and 5 stays 5.
// Anything else fails and names the character.
uint8_t offsetByte(int value, unsigned code) {
    if (value < -127 || value > 128) qzk_tool::fail("glyph offset out of range for character " + std::to_string(code));
    return static_cast<uint8_t>(value < 0 ? value + 256 : value);
}

// Help is checked before any other argument. A first pass then places every character in range on
// the page. A second pass writes the table records and the page pixels, and the table file is
// written before the picture.
int run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    const Options o = parse(argc, argv);
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) qzk_tool::fail("cannot start FreeType");
    if (FT_New_Face(lib, o.font.c_str(), 0, &face) != 0) qzk_tool::fail("cannot open font " + o.font);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(o.size));
    // The line metrics are the plain font's: an outline font is drawn under the
    // plain text at the same place, its glyphs reaching N pixels past the
    // plain glyph on every side (negative offsets left of and above it).
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // Font metrics are 26.6 fixed point, so shifting right by 6 gives whole pixels. The height is
    // capped at 255 to fit its byte.
    const int lineHeight = std::min(255, static_cast<int>(face->size->metrics.height >> 6));

    std::vector<Rendered> glyphs(256);
    std::vector<bool> present(256, false);
    // Glyphs are packed onto shelves in character order. Packing starts one pixel in from the page
    // corner and leaves one empty pixel after each glyph and below each row.
    int penX = 1, penY = 1, rowHeight = 0, maxWidth = 0;
    for (int c = o.first; c <= o.last; ++c) {
        Rendered& g = glyphs[c];
        // render leaves g untouched when it returns false, so a missing character keeps width and
        // advance 0.
        if (!render(lib, face, o, static_cast<unsigned>(c), g)) continue;
        if (g.width > 255 || g.height > 255 || g.advance > 255) qzk_tool::fail("glyph too large; use a smaller size");
        maxWidth = std::max(maxWidth, g.advance);
        // A character with an empty bitmap, such as a space, takes no page room but keeps its
        // advance.
        present[c] = g.width > 0 && g.height > 0;
        if (!present[c]) continue;
        // The glyph plus one pixel on each side must fit a row, or no wrap could ever place it.
        if (g.width + 2 > o.pageWidth) qzk_tool::fail("page too narrow for the glyphs");
        // Wrap example: with page width 256, the pen at 240 and a glyph 20 wide, 240 + 20 + 1 =
        // 261 > 256, so the glyph opens a new row at penY + rowHeight + 1.
        if (penX + g.width + 1 > o.pageWidth) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + 1;
        rowHeight = std::max(rowHeight, g.height);
    }
    // The height is the smallest power of two from 16 that holds the last row and its border: penY
    // 100 and rowHeight 20 need 121 rows, which gives 128.
    int pageHeight = 16;
    while (pageHeight < penY + rowHeight + 1) pageHeight *= 2;
    if (pageHeight > 4096) qzk_tool::fail("the glyphs do not fit a page of 4096 rows");

    std::vector<uint8_t> rgba(size_t(o.pageWidth) * pageHeight * 4, 0);
    std::string table;
    table.push_back(static_cast<char>(std::min(maxWidth, 255)));
    table.push_back(static_cast<char>(o.spacing));
    table.push_back(static_cast<char>(lineHeight));
    table.push_back(static_cast<char>(o.pageWidth & 0xFF));
    table.push_back(static_cast<char>(o.pageWidth >> 8));
    table.push_back(static_cast<char>(pageHeight & 0xFF));
    table.push_back(static_cast<char>(pageHeight >> 8));
    for (int c = 0; c < 256; ++c) {
        const Rendered& g = glyphs[c];
        uint8_t rec[9] = {};
        // Every character in range keeps its advance, even one that was not rendered or has no
        // pixels.
        if (c >= o.first && c <= o.last) rec[8] = static_cast<uint8_t>(g.advance);
        if (present[c]) {
            rec[0] = g.x & 0xFF;
            rec[1] = static_cast<uint8_t>(g.x >> 8);
            rec[2] = g.y & 0xFF;
            rec[3] = static_cast<uint8_t>(g.y >> 8);
            rec[4] = static_cast<uint8_t>(g.width);
            rec[5] = static_cast<uint8_t>(g.height);
            rec[6] = offsetByte(g.left, c);
            // The y offset runs from the line top down to the glyph's top row: ascender 12 and top
            // 10 give 2. An outline glyph that reaches above the line gives a negative offset.
            rec[7] = offsetByte(ascender - g.top, c);
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    uint8_t* px = &rgba[(size_t(g.y + y) * o.pageWidth + g.x + x) * 4];
                    px[0] = px[1] = px[2] = 255;
                    px[3] = g.alpha[size_t(y) * g.width + x];
                }
        }
        table.append(reinterpret_cast<const char*>(rec), sizeof rec);
    }
    // FreeType can be released here because every glyph's pixels are already copied into glyphs.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    if (!qzk_tool::writeFile(o.bin, table)) qzk_tool::fail("cannot write " + o.bin);
    qzk_picture::Picture page{static_cast<uint32_t>(o.pageWidth), static_cast<uint32_t>(pageHeight), rgba};
    std::string error;
    const std::string tga = qzk_picture::encodeTga(page, 32, false, false, error);
    if (tga.empty()) qzk_tool::fail(error);
    if (!qzk_tool::writeFile(o.page, tga)) qzk_tool::fail("cannot write " + o.page);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_fontgen");
    return run(argc, argv);
}
