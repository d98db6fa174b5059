// Bitmap fonts: the font file's fields, the 29-font table with its bordered
// fonts, the measures, the box word wrap and the word and line lists, and
// text drawn pixel for pixel where the layout rules place each glyph.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/RenderSystem/RenderStats.h"
#include "Platform/Control/MissingNames.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using fontfix::Canvas;
using qzk_test::Rgba;

namespace {

// The fonts of the hand-made table: font r has spacing r % 3, line height
// 8 + r and glyph colours shifted by r. Font 3 has no space advance but an
// 'n' advance (so its space falls back to a third of the maximum width),
// font 4 neither (so its space advance becomes the maximum width); font 6's
// page is missing.
fontfix::Font fontOfRow(int r) {
    // Starts from fontfix's numbered font for row r; only the spacing and, for rows 3 and 4, the
    // space and 'n' advances are changed here.
    fontfix::Font f = fontfix::numberedFont(r);
    f.spacing = r % 3;
    // Row 3 replaces the spacing set above with 2 (3 % 3 would give 0), which the font 3 measures
    // rely on: its space measures 3 + 2.
    if (r == 3) {
        f.spaceAdvance = 0;
        f.nAdvance = 3;
        f.spacing = 2;
    }
    if (r == 4) f.spaceAdvance = 0;
    return f;
}

// Fixture that writes 20 font files and their pages into a temporary folder and packs them into
// one waf archive. It then initializes an XFontManager from a 29-row table whose rows 20 to 28 are
// empty, so each TEST_F starts with the table loaded and a GL context current.
class FontTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Made by the fonts' pages and their first text drawn.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedModel2DRender>();
        const std::filesystem::path src = folder.path() / "fonts";
        // Each row r gets f<r>.bin and p<r>.tga, but row 6's table entry names the page "missing",
        // for which no file is written, so font 6's page does not load.
        for (int r = 0; r < 20; ++r) {
            files.push_back("f" + std::to_string(r) + ".bin");
            pages.push_back(r == 6 ? "missing" : "p" + std::to_string(r));
            ASSERT_TRUE(qzk_test::writeFile(src / files.back(), fontfix::binFile(fontOfRow(r))));
            ASSERT_TRUE(qzk_test::writeFile(src / ("p" + std::to_string(r) + ".tga"), fontfix::pageFile(fontOfRow(r))));
        }
        // A copy of font 0's file cut short, which the test that points row 5 at it uses; its
        // parse fails, yet it is not reported as a missing name.
        ASSERT_TRUE(qzk_test::writeFile(src / "short.bin", fontfix::binFile(fontOfRow(0)).substr(0, 2310)));
        // The table holds c_str() pointers into files and pages, so both vectors are complete
        // before this loop and must not grow while the table is in use.
        for (int r = 0; r < 29; ++r)
            table.push_back(r < 20 ? FontInitParam{"n", files[r].c_str(), pages[r].c_str()} : FontInitParam{"", "", ""});
        // The whole fonts folder is packed with the qzk_waf tool; a non-zero exit stops SetUp
        // before the archive is opened.
        const std::string waf = folder.file("fonts.waf");
        ASSERT_EQ(qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote(waf) + " " +
                                                   qzk_test::shellQuote(src.string()) + " --level 1"),
                  0);
        archive = waf_archive_open(waf.c_str(), 0);
        ASSERT_NE(archive, nullptr);
        fonts = life.make<XFontManager>();
        // Output printed while loading, such as error lines, is captured and kept out of the test
        // log.
        qzk_test::captureStdout([&] { fonts->initialize(archive, table.data(), 29); });
    }
    // archive stays null when SetUp stopped at an earlier assertion, and TearDown still runs then.
    void TearDown() override {
        life.stopAll();
        // life.stopAll() runs first, so the services made in SetUp are stopped before the archive
        // they loaded from is closed.
        if (archive != nullptr) waf_archive_close(archive);
    }
    // Draws inside the text frame on a black screen.
    template <class Fn>
    void draw(Fn fn) {
        // Every draw starts from a black screen, so a pixel that fn does not write stays black, as
        // an empty Canvas expects.
        qzk_test::clearScreen({0, 0, 0, 255});
        XFontManager::begin(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight);
        fn();
        XFontManager::end();
    }
    // Compares the top-left want.width by want.height region pixel by pixel and reports only the
    // first difference, with x = i % width and y = i / width.
    void expectScreen(const Canvas& want, const std::string& what) {
        const std::vector<Rgba> got = qzk_test::readRegion(0, 0, want.width, want.height);
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want.px[i]) {
                ADD_FAILURE() << what << ": first difference at (" << i % want.width << ", " << i / want.width
                              << "): got " << got[i] << ", want " << want.px[i];
                return;
            }
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::vector<std::string> files, pages;
    std::vector<FontInitParam> table;
    waf_archive* archive = nullptr;
    XFontManager* fonts = nullptr;
};

// Size of the region that every expectScreen call below compares.
constexpr int kW = 128, kH = 80;

}  // namespace

// Header bytes 0, 1 and 2 are read as maximum width, spacing and line height. Glyph records follow
// at 7 + c * 9, and record bytes 6 and 7 are the x and y offsets: x is read unsigned, y signed
// (200 - 256 = -56).
TEST(XFontTest, FontFileFieldsAndOffsetBytes) {
    std::string bin = fontfix::binFile(fontfix::Font{});
    bin[0] = 9;
    bin[1] = 2;
    bin[2] = 17;
    // Glyph 'A': y offset byte 200, x offset byte 128.
    bin[7 + 'A' * 9 + 6] = static_cast<char>(128);
    bin[7 + 'A' * 9 + 7] = static_cast<char>(200);
    XFont f;
    ASSERT_TRUE(f.parse(reinterpret_cast<const unsigned char*>(bin.data()), bin.size()));
    EXPECT_EQ(f.maxWidth, 9);
    EXPECT_EQ(f.spacing, 2);
    EXPECT_EQ(f.lineHeight, 17);
    EXPECT_EQ(f.header1, 0xAAAA);
    EXPECT_EQ(f.header2, 0x5555);
    const XFontGlyph& a = f.glyph('A');
    EXPECT_EQ(a.xOffset, 128) << "128 stays positive";
    EXPECT_EQ(a.yOffset, -56) << "200 stands for -56";
    EXPECT_EQ(a.x, fontfix::glyphX(0));
    EXPECT_EQ(a.y, fontfix::kGlyphTop);
    EXPECT_EQ(a.width, 4);
    EXPECT_EQ(a.advance, 5);
    EXPECT_EQ(a.present, 1);
    EXPECT_EQ(f.glyph('Z').present, 0);
    EXPECT_EQ(f.glyph('D').xOffset, -1);
    XFont cut;
    EXPECT_FALSE(cut.parse(reinterpret_cast<const unsigned char*>(bin.data()), bin.size() - 1));
    EXPECT_EQ(cut.glyph('A').present, 0) << "a short file leaves the record empty";
    // A failed parse sets no header field either.
    EXPECT_EQ(cut.lineHeight, 0);
}

TEST(XFontTest, SpaceAdvanceFallsBackToTheMaximumWidthOnlyWithoutAnNAdvance) {
    struct Case {
        int space, n, expected;
    } cases[] = {{3, 0, 3}, {0, 0, 9}, {0, 4, 0}};
    // Each case is space advance, 'n' advance, expected. A written space advance wins, and with
    // neither value spaceAdvance() gives the default font's maximum width 9. With only an 'n'
    // advance it returns 0, while the manager's measures of font 3 still give a space a length of
    // 3.
    for (const Case& c : cases) {
        fontfix::Font written;
        written.spaceAdvance = c.space;
        written.nAdvance = c.n;
        const std::string bin = fontfix::binFile(written);
        XFont f;
        ASSERT_TRUE(f.parse(reinterpret_cast<const unsigned char*>(bin.data()), bin.size()));
        EXPECT_EQ(f.spaceAdvance(), c.expected) << c.space << "/" << c.n;
    }
}

// BORDER_FONT pairs each bordered font with its plain font; each pair must share line height and
// the very same page texture pointer, so a page is loaded once and referenced again.
TEST_F(FontTest, TheTableLoads29FontsWithTheBorderedOnesSharingTheirPlainFont) {
    EXPECT_EQ(fonts->fontCount(), 29);
    for (const BorderFontRow& row : BORDER_FONT) {
        ASSERT_NE(fonts->font(row.font), nullptr);
        EXPECT_EQ(fonts->font(row.font)->lineHeight, fonts->font(row.plain)->lineHeight) << row.font;
        EXPECT_EQ(fonts->pageTexture(row.font), fonts->pageTexture(row.plain)) << row.font;
    }
    EXPECT_EQ(fonts->pageTexture(6), nullptr) << "a page that does not load stays null";
    ASSERT_NE(fonts->pageTexture(1), nullptr);
    EXPECT_EQ(fonts->pageTexture(1)->references(), 4) << "fonts 1, 22, 23 and 27";
    // 20 pages are written but row 6 names one that is not found, which leaves 19 textures.
    EXPECT_EQ(GLTextureManager::instance()->count(), 19u);
    // unloadAll empties the table and hands back each page reference, which leaves the texture
    // manager empty.
    fonts->unloadAll();
    EXPECT_EQ(fonts->fontCount(), 0);
    EXPECT_EQ(fonts->font(0), nullptr);
    EXPECT_EQ(GLTextureManager::instance()->count(), 0u) << "every page reference goes back";
}

// A second initialize over the loaded manager, with row 2 pointing at a file that does not exist
// and row 5 at the truncated one.
TEST_F(FontTest, AFontFileThatCannotBeOpenedIsReportedAndLeavesAnEmptyFont) {
    std::string out;
    table[2].fontFile = "nothere.bin";
    table[5].fontFile = "short.bin";
    // MissingNames collects names across calls, so it is cleared before and after to see only this
    // initialize's entries.
    Platform::MissingNames::clear();
    out = qzk_test::captureStdout([&] { fonts->initialize(archive, table.data(), 29); });
    EXPECT_NE(out.find("ERROR : could not open file nothere.bin.\n"), std::string::npos) << out;
    // Missing: the font file and font 6's page; not the truncated file nor the empty rows.
    EXPECT_EQ(Platform::MissingNames::lines(), (std::vector<std::string>{"font: nothere.bin", "picture: missing"}));
    Platform::MissingNames::clear();
    ASSERT_NE(fonts->font(2), nullptr);
    // Font 2 still exists but holds no glyphs, so it measures 0 in width and height.
    EXPECT_EQ(fonts->getStringWidth(2, "AB"), 0);
    EXPECT_EQ(fonts->getFontHeight(2), 0);
    EXPECT_EQ(fonts->getStringWidth(5, "AB"), 0) << "a truncated font file loads nothing";
    EXPECT_EQ(fonts->getStringWidth(20, "AB"), 0) << "font 20 is loaded from row 2";
    draw([&] { fonts->drawString(2, 10, 10, "AB", false); });
    expectScreen(Canvas(kW, kH), "an empty font draws nothing");
}

// initialize asserts that the archive is non-null; the death message is matched against the failed
// assertion's text.
TEST_F(FontTest, InitializeWithoutAnArchiveStops) {
    EXPECT_DEATH(fonts->initialize(nullptr, table.data(), 29), "arc != __null");
}

TEST_F(FontTest, Measures) {
    // Font 1 has spacing 1: A advances 5 + 1 = 6, B 7, a space 3 + 1 = 4 and a tab 4 x 3 + 1 = 13,
    // while the absent Z adds nothing to a string. The string width is 6 + 4 + 7 + 13 = 30, and
    // the length stops before the tab at 17. getCharacterWidth still gives Z a width of 4.
    struct Case {
        // Font 3 (spacing 2, no space advance) measures a space as length 3 + 2 but width 2. Font
        // 4 (spacing 1) takes its space from the maximum width 9. A word length counts a leading
        // space and stops at the next space or backslash: 4 + 6 + 7 = 17.
        const char* what;
        int got, expected;
    } cases[] = {
        {"string width", fonts->getStringWidth(1, "A B\tZ"), 6 + 4 + 7 + 13},
        {"string length", fonts->getStringlength(1, "A B\tZ"), 6 + 4 + 7},
        {"length of a space without advance", fonts->getStringlength(3, " "), 3 + 2},
        {"width of a space without advance", fonts->getStringWidth(3, " "), 2},
        {"space advance taken from the maximum width", fonts->getStringWidth(4, " "), 9 + 1},
        {"absent character", fonts->getCharacterWidth(1, 'Z'), 4},
        {"tab character", fonts->getCharacterWidth(1, '\t'), 13},
        {"present character", fonts->getCharacterWidth(1, 'A'), 6},
        {"word with its space", fonts->getWordlength(1, " AB CD"), 4 + 13},
        {"word up to a backslash", fonts->getWordlength(1, "AB\\CD"), 13},
        {"word after a space without advance", fonts->getWordlength(3, " A"), 5 + 7},
        {"font height", fonts->getFontHeight(2), 10},
        {"text height", fonts->getTextHeight(1, "AB CD AB", 25), 27},
        {"widest section", fonts->getMaxSectionLengthInString(1, "AB CD AB", 25), 17},
        {"widest section after a backslash", fonts->getMaxSectionLengthInString(1, "AB\\CDD", 100), 17},
        {"font 29", fonts->getStringWidth(29, "AB"), 0},
        {"font -1", fonts->getFontHeight(-1), 0},
        {"font 29 word", fonts->getWordlength(29, "AB"), 0},
        {"null text", fonts->getStringlength(1, nullptr), 0},
    };
    // Font 1's line height is 8 + 1 = 9, so "AB CD AB" wrapped into three lines at width 25 is 27
    // high.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_TRUE(fonts->doesCharExistInFont(1, 'A'));
    EXPECT_FALSE(fonts->doesCharExistInFont(1, 'Z'));
    // A space measures but is not an existing character of the font.
    EXPECT_FALSE(fonts->doesCharExistInFont(1, ' '));
    EXPECT_FALSE(fonts->doesCharExistInFont(40, 'A'));
}

TEST_F(FontTest, BoxWrapLines) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"AB CD AB", 25, {"AB", "CD", "AB"}},
        {"AB CD", 10, {"AB", "CD"}},  // each word wider than the box stands alone
        {"A\\\\B", 100, {"A", "", "B"}},
        {"AB  CD", 14, {"AB", " CD"}},  // a width break consumes one space only
        {"AB CD", 100, {"AB CD"}},
        {"", 100, {}},
    };
    // At width 25, "AB" (13) fits but adding " CD" does not. At width 10 even "AB" is too wide and
    // still takes a line alone. Two backslashes leave an empty line between A and B.
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        fonts->wrapLines(1, c.text, c.width, lines);
        EXPECT_EQ(lines, c.lines) << c.text << " at " << c.width;
    }
    // A 2000-character word, far wider than 50, stays whole on one line and B goes to a second;
    // the word alone is one line, 9 rows high.
    std::string longWord(2000, 'A');
    std::vector<std::string> lines;
    fonts->wrapLines(1, (longWord + " B").c_str(), 50, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], longWord) << "a long word is neither cut nor overflows its line";
    EXPECT_EQ(fonts->getTextHeight(1, longWord.c_str(), 50), 9);
}

TEST_F(FontTest, WordAndLineLists) {
    std::vector<std::string> words;
    // Whitespace before a word and a newline right after it stay in that word. Spaces after the
    // last word are dropped, while a trailing tab becomes its own word.
    EXPECT_EQ(XFontManager::breakToWordListA("  ab cd\n ef\t", words), 4);
    EXPECT_EQ(words, (std::vector<std::string>{"  ab", " cd\n", " ef", "\t"}));
    words.clear();
    EXPECT_EQ(XFontManager::breakToWordListA("ab   ", words), 1);
    EXPECT_EQ(words, std::vector<std::string>{"ab"});
    // The buffer form writes each word with its leading separator as a zero-terminated string and
    // returns the count. With 7 bytes, "ab\0" and " cd\0" both fit and the eighth byte stays 'x'.
    // With 6, only 3 bytes remain after the first word, too few for the second.
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(XFontManager::breakToWordListA("ab cd", buffer, 7), 2);
    EXPECT_EQ(std::string(buffer, 8), std::string("ab\0 cd\0x", 8));
    EXPECT_EQ(XFontManager::breakToWordListA("ab cd", buffer, 6), 1) << "the second word needs 4 more bytes";
    // A null text or a zero-sized buffer yields 0 words.
    EXPECT_EQ(XFontManager::breakToWordListA(nullptr, buffer, 5), 0);
    EXPECT_EQ(XFontManager::breakToWordListA("ab", buffer, 0), 0);

    std::vector<std::string> lines;
    // Lines break at spaces when a word does not fit in 12 and at the newline; "AB" at 13 is wider
    // than 12 and still makes a line alone.
    EXPECT_EQ(fonts->makeTextLineList(1, 12, "AB CD\nA", lines), 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"AB", "CD", "A"}));
    lines.clear();
    // Two leading newlines give two empty lines before "A", yet the return value is 1 while three
    // lines are added.
    EXPECT_EQ(fonts->makeTextLineList(1, 12, "\n\nA", lines), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "", "A"}));

    lines.clear();
    // A word's leading space is dropped when the word starts a line, and a trailing newline is
    // kept; at width 20, " CD" does not fit after "AB".
    EXPECT_EQ(fonts->makeTextLineList(1, 20, {"AB", " CD", " AB\n", "C"}, lines, false), 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"AB", "CD", "AB\n", "C"}));
    lines.clear();
    // A single word wider than 12 is split into one-letter pieces, each ending in '-' except the
    // last.
    EXPECT_EQ(fonts->makeTextLineList(1, 12, {"ABAB"}, lines, false), 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"A-", "B-", "A-", "B"}));
    lines.clear();
    // Returns 2, the word count, while the two words join into the one line "AB C".
    EXPECT_EQ(fonts->makeTextLineList(1, 40, {"AB", " C"}, lines, false), 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"AB C"}));
    EXPECT_EQ(fonts->makeTextLineList(1, 40, std::vector<std::string>{}, lines, false), 0);
}

// Backslash, newline and carriage return each move the pen back to x 10 and down one line height
// of 9. Each glyph lands at the pen plus its own offsets: B has x and y offset 1, C has y offset
// 2, D has x offset -1, and C advances 5.
TEST_F(FontTest, LineBreaksStartANewLineAtX) {
    for (const char* text : {"AB\\CD", "AB\nCD", "AB\rCD"}) {
        draw([&] { fonts->drawString(1, 10, 20, text, false); });
        Canvas want(kW, kH);
        want.glyph('A', 1, 10, 20);
        want.glyph('B', 1, 10 + 6 + 1, 20 + 1);
        want.glyph('C', 1, 10, 29 + 2);
        want.glyph('D', 1, 10 + 5 - 1, 29);
        expectScreen(want, text);
    }
}

TEST_F(FontTest, SpacesTabsAndAbsentCharacters) {
    draw([&] { fonts->drawString(1, 10, 20, "A ZB\tC", false); });
    Canvas want(kW, kH);
    want.glyph('A', 1, 10, 20);
    want.glyph('B', 1, 20 + 1, 21);   // space 3 + 1; Z neither draws nor moves
    want.glyph('C', 1, 27 + 13, 22);  // tab 4 x 3 + 1
    expectScreen(want, "spaces and tabs");
}

// Font 12 has spacing 0 and applies pairs: the pen after T is 16 and the T-s pair draws s at 11.
// After "s " the pen is 18, A advances it to 23, and the A-k pair moves k 1 further right.
TEST_F(FontTest, Font12PullsSAndPushesK) {
    draw([&] { fonts->drawString(12, 10, 20, "Ts Ak", false); });
    Canvas want(kW, kH);
    want.glyph('T', 12, 10, 20);
    want.glyph('s', 12, 16 - 3 - 2, 20);  // 5 closer than the plain rule
    // pen after s: 11 + 4 = 15, space 3 -> 18
    want.glyph('A', 12, 18, 20);
    want.glyph('k', 12, 23 + 1, 20);
    expectScreen(want, "font 12");
    // Font 8 has spacing 8 % 3 = 2 and no pairs, so s follows T at 10 + 6 + 2.
    draw([&] { fonts->drawString(8, 10, 20, "Ts", false); });
    Canvas plain(kW, kH);
    plain.glyph('T', 8, 10, 20);
    plain.glyph('s', 8, 10 + 6 + 2, 20);
    expectScreen(plain, "font 8 has no pairs");
}

TEST_F(FontTest, BorderedFontDrawsThePlainGlyphsWithTheBorderMetrics) {
    draw([&] { fonts->drawString(21, 10, 20, "A\\B C Ts", false); });
    Canvas want(kW, kH);
    want.glyph('A', 8, 10, 20);           // font 8's glyphs and colours
    want.glyph('B', 8, 10 + 1, 40 + 1);   // font 12's line height 20
    want.glyph('C', 8, 16 + 3, 40 + 2);   // font 12's spacing 0 and space 3
    want.glyph('T', 8, 23 + 3, 40);
    want.glyph('s', 8, 32 - 3 - 2, 40);   // the pairs of font 8 as a plain font
    expectScreen(want, "font 21");
}

TEST_F(FontTest, TopAndBottomClips) {
    // Judging by the canvases, the first number cuts that many texel rows from the top of each
    // glyph and raises the glyph by as many rows. The second keeps only rows above line top + n;
    // -1 leaves the bottom open and -4 cuts nothing from the top. C starts at 22, so a bottom of 3
    // keeps 1 of its rows and a bottom of 1 keeps none.
    draw([&] { fonts->drawString(1, 10, 20, "AC", 1, -1, false); });
    Canvas top(kW, kH);
    top.glyph('A', 1, 10, 20, 1);      // first texel row skipped, drawn at the line top
    top.glyph('C', 1, 16, 20 + 2 - 1);  // offset 2 moves up by the clip
    expectScreen(top, "clip top 1");
    draw([&] { fonts->drawString(1, 10, 20, "AC", 0, 3, false); });
    Canvas bottom(kW, kH);
    bottom.glyph('A', 1, 10, 20, 0, 3);
    bottom.glyph('C', 1, 16, 22, 0, 1);
    expectScreen(bottom, "clip bottom 3");
    draw([&] { fonts->drawString(1, 10, 20, "AC", -4, 1, false); });
    Canvas tight(kW, kH);
    tight.glyph('A', 1, 10, 20, 0, 1);  // C lies wholly below the clip
    expectScreen(tight, "clip bottom 1");
}

TEST_F(FontTest, SingleLineAndAlignedDrawing) {
    // A count of 2 draws only the first two characters; 0 draws all of them.
    draw([&] { fonts->drawSingleLine(1, 10, 20, "AB\nC", 2); });
    Canvas two(kW, kH);
    two.glyph('A', 1, 10, 20);
    two.glyph('B', 1, 17, 21);
    expectScreen(two, "at most two characters");
    // The newline is skipped without moving the pen, so C follows B at 10 + 6 + 7 = 23.
    draw([&] { fonts->drawSingleLine(1, 10, 20, "AB\nC", 0); });
    two.glyph('C', 1, 23, 22);
    expectScreen(two, "line breaks are absent characters");
    draw([&] { fonts->drawMultiLine(1, 10, 20, "AB\nC", 0); });
    Canvas multi(kW, kH);
    multi.glyph('A', 1, 10, 20);
    multi.glyph('B', 1, 17, 21);
    multi.glyph('C', 1, 10, 29 + 2);
    expectScreen(multi, "multi-line");
    // In the box 0, 0, 100 x 50, "AB" is 13 wide and 9 high: right gives 100 - 13 = 87 and bottom
    // 50 - 9 = 41. The halves 43.5 and 20.5 come out as 44 and 21, and B adds its own offsets 1,
    // 1.
    draw([&] { fonts->draw(1, "AB", 0, 0, 100, 50, XFontManager::kAlignRight | XFontManager::kAlignMiddle); });
    Canvas right(kW, kH);
    right.glyph('A', 1, 87, 21);
    right.glyph('B', 1, 87 + 6 + 1, 22);
    expectScreen(right, "right and middle");
    draw([&] { fonts->draw(1, "AB", 0, 0, 100, 50, XFontManager::kAlignCenter | XFontManager::kAlignBottom); });
    Canvas centre(kW, kH);
    centre.glyph('A', 1, 44, 41);
    centre.glyph('B', 1, 44 + 6 + 1, 42);
    expectScreen(centre, "centre and bottom");
}

TEST_F(FontTest, BoxesAndCentring) {
    // At width 10 each word gets its own line, the second at 20 + 9 = 29.
    draw([&] { fonts->drawStringInBox(1, 10, 20, "AB CD", 10); });
    Canvas box(kW, kH);
    box.glyph('A', 1, 10, 20);
    box.glyph('B', 1, 17, 21);
    box.glyph('C', 1, 10, 29 + 2);
    box.glyph('D', 1, 14, 29);
    expectScreen(box, "box");
    // Each wrapped line is centred on x 60 and on its own centre row, with integer halves: AB (13
    // wide) starts at 60 - 6 = 54 with its top at 30 - 4 = 26. The last argument adds 4 rows
    // between line centres.
    draw([&] { fonts->drawStringCenterInBox(1, 60, 30, "AB CD", 15, 4); });
    Canvas centred(kW, kH);
    centred.glyph('A', 1, 54, 26);
    centred.glyph('B', 1, 61, 27);
    centred.glyph('C', 1, 55, 39 + 2);  // second centre 30 + 9 + 4
    centred.glyph('D', 1, 59, 39);
    expectScreen(centred, "centred lines 9 + 4 apart");
    draw([&] { fonts->drawStringCenter(1, 60, 30, "AB"); });
    Canvas centre(kW, kH);
    centre.glyph('A', 1, 54, 26);
    centre.glyph('B', 1, 61, 27);
    expectScreen(centre, "centred");
    // Width 25 wraps the text into AB, CD, AB, and the box is 12 rows high from y 20, scrolled by
    // 4. The first line loses 4 rows at its top, and the second starts at 20 + 9 - 4 = 25 and is
    // cut at 32. The third starts at 34, below the box, and is not drawn.
    draw([&] { fonts->drawStringInScrollBox(1, 10, 20, "AB CD AB", 25, 12, 4); });
    Canvas scroll(kW, kH);
    scroll.glyph('A', 1, 10, 20, 4);      // the first line scrolled up by 4 rows
    scroll.glyph('B', 1, 17, 20, 3);
    scroll.glyph('C', 1, 10, 25 + 2, 0, 5);  // the second clipped at the box bottom
    scroll.glyph('D', 1, 14, 25);
    expectScreen(scroll, "scroll box");
}

TEST_F(FontTest, NothingIsDrawnOutsideTheTableOrWithoutAPage) {
    // Font numbers outside 0 to 28, font 6 without its page, and null texts must all draw nothing
    // and return normally.
    draw([&] {
        fonts->drawString(29, 10, 20, "AB", false);
        fonts->drawString(-1, 10, 20, "AB", false);
        fonts->drawString(6, 10, 20, "AB", false);
        fonts->drawSingleLine(6, 10, 20, "AB", 0);
        fonts->drawSingleLine(30, 10, 20, "AB", 0);
        fonts->drawString(1, 10, 20, nullptr, false);
        fonts->drawStringCenterInBox(1, 10, 20, nullptr, 50, 0);
    });
    expectScreen(Canvas(kW, kH), "nothing");
    EXPECT_EQ(fonts->getStringWidth(6, "AB"), 5 + 6) << "a font without its page still measures";
}

// begin sets a 320 x 240 orthographic projection with y flipped, turns blending and texturing on
// and leaves the modelview matrix current. end turns blending off, keeps texturing on and restores
// the projection read before begin.
TEST_F(FontTest, TheTextFrameSetsAndRestoresItsState) {
    GLfloat before[16], inside[16], after[16];
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, before);
    XFontManager::begin(0, 0, 320, 240);
    EXPECT_TRUE(qzk_test::alphaBlending());
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glGetFloatv(GL_PROJECTION_MATRIX, inside);
    EXPECT_FLOAT_EQ(inside[0], 2.0f / 320);
    EXPECT_FLOAT_EQ(inside[5], -2.0f / 240) << "y grows downward";
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    XFontManager::end();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]);
}

TEST_F(FontTest, TheStatisticsPanelDrawsItsSixCountersInFont2) {
    DisplayListForGL::RenderStats& stats = DisplayListForGL::GDSPLRenderStats;
    // The render stats are a global, so a copy is kept and written back at the end of the test.
    const DisplayListForGL::RenderStats saved = stats;
    stats.heapMemoryUsage = 1;
    stats.vramMemoryUsage = 22;
    stats.drawCallNum = 333;
    stats.textureSwapNum = 4;
    stats.graphicFadeInNum = 55;
    stats.graphicFadeOutNum = 6;
    // The same lines drawn one by one in the text frame are the reference.
    const char* want[] = {"HeapMemoryUsage 1\n", "VramMemoryUsage 22\n", "DrawCallNum 333\n",
                          "TextureSwapNum 4\n",  "GraphicFadeInNum 55\n", "GraphicFadeOutNum 6\n"};
    // The reference draws each counter line in font 2 at y 10 + 30 i, and showStats2D must
    // reproduce it pixel for pixel.
    draw([&] {
        for (int i = 0; i < 6; ++i) fonts->drawString(2, 10, 10 + 30 * i, want[i], false);
    });
    const std::vector<Rgba> reference = qzk_test::readRegion(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight);
    int lit = 0;
    for (const Rgba& p : reference) lit += p != Rgba{0, 0, 0, 255};
    // Without lit pixels, an all-black reference would also match a panel that drew nothing.
    ASSERT_GT(lit, 0) << "the fixture font draws some of the panel's letters";

    // GL is left in a state unlike the one begin sets (blending off, identity matrices), so the
    // panel has to set up its own frame.
    qzk_test::clearScreen({0, 0, 0, 255});
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    stats.showStats2D();
    EXPECT_EQ(qzk_test::readRegion(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight), reference);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "blending stays on";
    GLfixed projection[16];
    glGetFixedv(GL_PROJECTION_MATRIX, projection);
    // GLfixed is 16.16, so 65536 is 1.0, the identity loaded above.
    EXPECT_EQ(projection[0], 65536) << "the projection is restored";
    stats = saved;
}
