// Tests of the font tool's outline fonts: an outline font written with
// "--outline N" keeps the plain font's advances and line metrics and puts
// each glyph's bitmap N pixels up and left of the plain glyph's, and a
// bordered text drawn by the font manager with such a pair of fonts (outline
// pass, then plain pass at the same place) shows the outline all around the
// text.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/RenderModule.h"
#include "ZogKart/GameProcess/GameFontTable.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/GameFontArchive.h"
#include "tests/Support/TestSupport.h"

namespace {

// One record of a written glyph table, read from the bytes as the table's
// layout describes it (offsets are bytes, values above 128 negative).
struct GlyphRecord {
    int width = 0, height = 0, xOffset = 0, yOffset = 0, advance = 0;
};

struct GlyphTable {
    int maxWidth = 0, spacing = 0, lineHeight = 0;
    std::vector<GlyphRecord> glyphs;
};

GlyphTable readTable(const std::string& bytes) {
    GlyphTable t;
    EXPECT_EQ(bytes.size(), 2311u);
    if (bytes.size() != 2311u) return t;
    auto at = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    auto signedAt = [&](size_t i) { return at(i) > 128 ? at(i) - 256 : at(i); };
    t.maxWidth = at(0);
    t.spacing = at(1);
    t.lineHeight = at(2);
    for (size_t c = 0; c < 256; ++c) {
        const size_t r = 7 + c * 9;
        t.glyphs.push_back({at(r + 4), at(r + 5), signedAt(r + 6), signedAt(r + 7), at(r + 8)});
    }
    return t;
}

class FontgenOutlineTest : public qzk_test::TempFolderTest {
protected:
    // Writes the test font at size pixels, outlined by outline pixels when
    // outline > 0; the glyph table's path.
    std::string writeFont(const std::string& name, int size, int outline, bool mono) {
        const std::string bin = path(name + ".bin");
        std::string args = "--font " + qzk_test::shellQuote(qzk_test::trueTypeFont()) + " --size " +
                           std::to_string(size) + " --bin " + qzk_test::shellQuote(bin) + " --page " +
                           qzk_test::shellQuote(path(name + ".tga"));
        if (outline > 0) args += " --outline " + std::to_string(outline);
        if (mono) args += " --mono";
        EXPECT_EQ(qzk_test::runTool("qzk_fontgen", args), 0) << args;
        return bin;
    }
};

}  // namespace

TEST_F(FontgenOutlineTest, OutlineGlyphsAdvanceLikeThePlainOnesAndReachNPixelsAroundThem) {
    struct Case {
        int size, outline;
        bool mono;
    };
    const Case cases[] = {{13, 1, false}, {16, 2, false}, {20, 3, false}, {18, 2, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE("size " + std::to_string(k.size) + ", outline " + std::to_string(k.outline));
        const std::string tag = std::to_string(k.size) + "_" + std::to_string(k.outline);
        const GlyphTable plain = readTable(qzk_test::readFile(writeFont("p" + tag, k.size, 0, k.mono)));
        const GlyphTable outlined = readTable(qzk_test::readFile(writeFont("o" + tag, k.size, k.outline, k.mono)));
        ASSERT_EQ(plain.glyphs.size(), 256u);
        ASSERT_EQ(outlined.glyphs.size(), 256u);
        EXPECT_EQ(outlined.lineHeight, plain.lineHeight);
        EXPECT_EQ(outlined.spacing, plain.spacing);
        EXPECT_EQ(outlined.maxWidth, plain.maxWidth);
        const int n = k.outline;
        for (int c = 32; c <= 126; ++c) {
            const GlyphRecord& p = plain.glyphs[c];
            const GlyphRecord& o = outlined.glyphs[c];
            EXPECT_EQ(o.advance, p.advance) << "character " << c;
            // The space is never drawn as a glyph (the pen just advances).
            if (p.width == 0 || c == ' ') continue;
            // Every outline bitmap covers the plain glyph's box grown by N on
            // each side.
            EXPECT_LE(o.xOffset, p.xOffset - n) << "character " << c;
            EXPECT_LE(o.yOffset, p.yOffset - n) << "character " << c;
            EXPECT_GE(o.xOffset + o.width, p.xOffset + p.width + n) << "character " << c;
            EXPECT_GE(o.yOffset + o.height, p.yOffset + p.height + n) << "character " << c;
        }
        // Upright glyphs: the outline reaches exactly N pixels past each side.
        for (unsigned char c : std::string("H0Eo")) {
            const GlyphRecord& p = plain.glyphs[c];
            const GlyphRecord& o = outlined.glyphs[c];
            ASSERT_GT(p.width, 0) << c;
            EXPECT_EQ(o.xOffset, p.xOffset - n) << c;
            EXPECT_EQ(o.yOffset, p.yOffset - n) << c;
            EXPECT_EQ(o.width, p.width + 2 * n) << c;
            EXPECT_EQ(o.height, p.height + 2 * n) << c;
        }
    }
}

namespace {

// The game's font table served by two written fonts of one size: the plain
// one for the plain rows, the outlined one for the border rows (11 to 19),
// as the sample title pairs them.
class BorderedTextTest : public qzk_test::GLContextTest {
protected:
    static constexpr int kSize = 20, kOutline = 2;

    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        for (int outline : {0, kOutline}) {
            const std::string name = outline > 0 ? "outline" : "plain";
            ASSERT_EQ(qzk_test::runTool("qzk_fontgen",
                                        "--mono --font " + qzk_test::shellQuote(qzk_test::trueTypeFont()) + " --size " +
                                            std::to_string(kSize) + " --outline " + std::to_string(outline) +
                                            " --bin " + qzk_test::shellQuote(folder.file(name + ".bin")) + " --page " +
                                            qzk_test::shellQuote(folder.file(name + ".tga"))),
                      0);
        }
        table.assign(kGameFontTable, kGameFontTable + kGameFontRows);
        const std::string waf =
            qzk_test::packGameFonts(folder, [](int r) { return std::string(r >= 11 ? "outline" : "plain"); });
        ASSERT_FALSE(waf.empty());
        archive = waf_archive_open(waf.c_str(), 0);
        ASSERT_NE(archive, nullptr);
        LoadAllRenderModule();
        fonts = XFontManager::instance();
        qzk_test::captureStdout([&] { fonts->initialize(archive, table.data(), kGameFontRows); });
        ASSERT_EQ(fonts->fontCount(), kGameFontRows);
    }
    void TearDown() override {
        ReleaseAllRenderModule();
        if (archive != nullptr) waf_archive_close(archive);
    }

    // The bordered font f drawn as the game draws it: its border font in red,
    // then f in green at the same place; the screen read back.
    std::vector<qzk_test::Rgba> drawBordered(int f, int x, int y, const char* text) {
        const BorderFontRow* row = nullptr;
        for (const BorderFontRow& r : BORDER_FONT)
            if (r.font == f) row = &r;
        EXPECT_NE(row, nullptr);
        if (row == nullptr) return {};
        return qzk_test::screenShot([&] {
            XFontManager::begin(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight);
            glColor4ub(255, 0, 0, 255);
            fonts->drawString(row->border, x, y, text, false);
            glColor4ub(0, 255, 0, 255);
            fonts->drawString(f, x, y, text, false);
            glColor4ub(255, 255, 255, 255);
            XFontManager::end();
        });
    }

    qzk_test::TempFolder folder;
    std::vector<FontInitParam> table;
    waf_archive* archive = nullptr;
    XFontManager* fonts = nullptr;
};

// The box (left, top, right, bottom, inclusive) of the pixels of one colour;
// left -1 when there is none.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;
};

Box boxOf(const std::vector<qzk_test::Rgba>& shot, const qzk_test::Rgba& colour) {
    Box b;
    for (int y = 0; y < qzk_test::kScreenHeight; ++y)
        for (int x = 0; x < qzk_test::kScreenWidth; ++x) {
            if (!(qzk_test::pixelAt(shot, x, y) == colour)) continue;
            if (b.left < 0) b = {x, y, x, y};
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    return b;
}

}  // namespace

TEST_F(BorderedTextTest, TheOutlinePassSurroundsTheTextOnEverySide) {
    const int x = 40, y = 60;
    const char* const text = "H0H0H";
    const std::vector<qzk_test::Rgba> shot = drawBordered(20, x, y, text);
    const Box outline = boxOf(shot, qzk_test::kRed), body = boxOf(shot, qzk_test::kGreen);
    ASSERT_GE(body.left, 0) << "the text is drawn";
    ASSERT_GE(outline.left, 0) << "the outline shows";
    // The outline shows on the four sides of the text, at most N + 1 pixels
    // away (the stroke's N pixels and one of rounding).
    EXPECT_GE(body.left - outline.left, 1);
    EXPECT_LE(body.left - outline.left, kOutline + 1);
    EXPECT_GE(outline.right - body.right, 1);
    EXPECT_LE(outline.right - body.right, kOutline + 1);
    EXPECT_GE(body.top - outline.top, 1);
    EXPECT_LE(body.top - outline.top, kOutline + 1);
    EXPECT_GE(outline.bottom - body.bottom, 1);
    EXPECT_LE(outline.bottom - body.bottom, kOutline + 1);
    // Along a row through the upper third of the text (above the bars of the
    // H), every green run has red on both sides: each glyph's two stems are
    // outlined left and right.
    const int middle = body.top + (body.bottom - body.top) / 3;
    int runs = 0;
    for (int px = outline.left; px <= outline.right; ++px) {
        if (!(qzk_test::pixelAt(shot, px, middle) == qzk_test::kGreen)) continue;
        int end = px;
        while (qzk_test::pixelAt(shot, end + 1, middle) == qzk_test::kGreen) ++end;
        EXPECT_EQ(qzk_test::pixelAt(shot, px - 1, middle), qzk_test::kRed) << "left of the run at " << px;
        EXPECT_EQ(qzk_test::pixelAt(shot, end + 1, middle), qzk_test::kRed) << "right of the run at " << px;
        ++runs;
        px = end;
    }
    EXPECT_EQ(runs, 10) << "two stems for each H and 0";
    // The outlined text is as wide as the measured text plus the outline on
    // both ends.
    const int measured = fonts->getStringWidth(20, text), drawn = outline.right - outline.left + 1;
    EXPECT_LE(drawn, measured + 2 * kOutline);
}
