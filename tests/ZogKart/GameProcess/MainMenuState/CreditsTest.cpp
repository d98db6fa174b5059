// The credits: the loader's handling of untrusted files (on parsed
// documents), and the page on the menu bench with the numbered test fonts
// (font r has line height 8 + r), its text read back from the screen frame
// by frame: colours, rows, the window, the restart and leaving.
#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "General/RenderSystem/Font/XFontManager.h"
#include "ZogKart/GameProcess/MainMenuState/Options/CreditsContent.h"
#include "ZogKart/GameProcess/MainMenuState/Options/MenuCreditMenu.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/ZogKart/GameProcess/MainMenuState/FrontEndPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;

// ---- the loader, on parsed documents ----

struct Loaded {
    std::string trace;
    bool ok = false;
};

Loaded loadText(CreditsContent& content, const std::string& xml) {
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    Loaded out;
    out.trace = qzk_test::captureStdout([&] { out.ok = content.loadRoot(doc.RootElement(), "Page/Credits.xml"); });
    return out;
}

TEST(CreditsLoaderTest, ReadsTheRootFontsAndEachGroupsTitleAndNames) {
    CreditsContent content;
    Loaded l = loadText(content,
                        "<Credits TeamFontID=\"3\" NameFontID=\"2\" VelocityWENU=\"9\">"
                        "<Head Number=\"1\" TeamName=\"Makers\" Name0=\"name\"/>"
                        "<Team Number=\"2\" TeamName=\"Drawing\" Name0=\"Ink Keeper\" Name1=\"Colour Mixer\"/>"
                        "<Empty TeamName=\"Thanks\"/></Credits>");
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.trace, "");
    EXPECT_EQ(content.titleFont(), 3);
    EXPECT_EQ(content.nameFont(), 2);
    EXPECT_EQ(content.velocity(), 9);
    ASSERT_EQ(content.groupCount(), 3);
    EXPECT_TRUE(content.group(0).isHeading());
    EXPECT_EQ(content.group(1).title, "Drawing");
    ASSERT_EQ(content.group(1).count, 2);
    EXPECT_STREQ(content.group(1).name(0), "Ink Keeper");
    EXPECT_STREQ(content.group(1).name(1), "Colour Mixer");
    EXPECT_FALSE(content.group(1).isHeading());
    EXPECT_EQ(content.group(2).count, 0);
    EXPECT_FALSE(content.group(2).isHeading());
}

struct LoaderFault {
    const char* what;
    std::string group;      // one group element
    int groups;             // groups kept
    int names;              // names of the kept group
    std::string lastName;   // its last name
    const char* traceWord;  // a word of the trace
};

class CreditsLoaderFaultTest : public ::testing::TestWithParam<LoaderFault> {};

TEST_P(CreditsLoaderFaultTest, AnUntrustedGroupIsMendedOrSkippedWithATraceNamingTheFile) {
    const LoaderFault& f = GetParam();
    CreditsContent content;
    Loaded l = loadText(content, "<Credits TeamFontID=\"1\" NameFontID=\"1\">" + f.group +
                                     "<Team Number=\"1\" TeamName=\"After\" Name0=\"Still Here\"/></Credits>");
    ASSERT_TRUE(l.ok) << f.what;
    EXPECT_NE(l.trace.find("Page/Credits.xml"), std::string::npos) << f.what << ": " << l.trace;
    EXPECT_NE(l.trace.find(f.traceWord), std::string::npos) << f.what << ": " << l.trace;
    ASSERT_EQ(content.groupCount(), f.groups + 1) << f.what;
    EXPECT_EQ(content.group(f.groups).title, "After") << f.what;
    if (f.groups == 0) return;
    ASSERT_EQ(content.group(0).count, f.names) << f.what;
    if (f.names > 0) EXPECT_EQ(std::string(content.group(0).name(f.names - 1)), f.lastName) << f.what;
}

const std::string k60 = "Sixty Letters Long Role Word Written Out To Overflow The Slot";

INSTANTIATE_TEST_SUITE_P(
    Faults, CreditsLoaderFaultTest,
    ::testing::Values(LoaderFault{"no TeamName", "<Team Number=\"1\" Name0=\"Lost\"/>", 0, 0, "", "TeamName"},
                      LoaderFault{"a missing Name1 ends the names",
                                  "<Team Number=\"3\" TeamName=\"T\" Name0=\"First\" Name2=\"Third\"/>", 1, 1, "First",
                                  "Name1"},
                      LoaderFault{"a name of 60 characters is cut to 47",
                                  "<Team Number=\"1\" TeamName=\"T\" Name0=\"" + k60 + "\"/>", 1, 1, k60.substr(0, 47),
                                  "cut"},
                      LoaderFault{"a negative Number reads as 0", "<Team Number=\"-5\" TeamName=\"T\" Name0=\"Some\"/>",
                                  1, 0, "", "-5"},
                      LoaderFault{"a Number of a million is held to 256 and ends at the missing Name3",
                                  "<Team Number=\"1000000\" TeamName=\"T\" Name0=\"A\" Name1=\"B\" Name2=\"C\"/>", 1, 3,
                                  "C", "256"}));

TEST(CreditsLoaderTest, TheSixtyLetterNameKeepsItsFirstFortySevenCharacters) {
    EXPECT_EQ(k60.size(), 61u);
    EXPECT_EQ(k60.substr(0, 47), "Sixty Letters Long Role Word Written Out To Ove");
}

TEST(CreditsLoaderTest, AFileWithoutACreditsRootLoadsNothing) {
    CreditsContent content;
    loadText(content, "<Credits TeamFontID=\"1\"><Team Number=\"0\" TeamName=\"Old\"/></Credits>");
    ASSERT_EQ(content.groupCount(), 1);
    Loaded l = loadText(content, "<Staff><Team Number=\"0\" TeamName=\"T\"/></Staff>");
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(content.groupCount(), 0);
    EXPECT_NE(l.trace.find("Page/Credits.xml"), std::string::npos) << l.trace;
    EXPECT_FALSE(content.loadRoot(nullptr, "Page/Credits.xml"));
}

TEST(CreditsLoaderTest, AnEightyFirstGroupIsDroppedWithTheTrace) {
    std::string xml = "<Credits>";
    for (int g = 0; g < 81; ++g) xml += "<T" + std::to_string(g) + " TeamName=\"G" + std::to_string(g) + "\"/>";
    CreditsContent content;
    Loaded l = loadText(content, xml + "</Credits>");
    EXPECT_EQ(content.groupCount(), 80);
    EXPECT_EQ(content.group(79).title, "G79");
    EXPECT_NE(l.trace.find("Oh, too much credit team, need enlarge credit buffer in CreditContent."),
              std::string::npos);
}

// ---- the page on the menu bench ----

// Heading red, title yellow and name purple as the 16.16 colours tint a white texel.
const Rgba kRed{196, 0, 5, 255};
const Rgba kYellow{255, 247, 18, 255};
const Rgba kPurple{89, 24, 198, 255};
const Rgba kBackground{20, 20, 20, 255};

bool near(Rgba a, Rgba b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; }

// Title font 3 (line height 11), name font 2 (line height 10); the heading
// uses font 0 (line height 8). Every glyph used starts at its line's top,
// and no lower glyph row of a used glyph takes its text's tint ("s" in font
// 0 would: its magenta rows tinted red are the tint itself).
std::string creditsFile(const std::string& groups) {
    return "<Credits TeamFontID=\"3\" NameFontID=\"2\" VelocityWENU=\"500\">" + groups + "</Credits>";
}
const std::string kSmallCredits = creditsFile(
    "<Head Number=\"1\" TeamName=\"TAD\" Name0=\"name\"/>"
    "<Team Number=\"2\" TeamName=\"kAT\" Name0=\"AD\" Name1=\"Tk\"/>");

class CreditsPageTest : public FrontEndBench {
protected:
    void startWith(const std::string& credits) {
        extraUiFiles.push_back({"Page/Credits.xml", credits});
        extraUiFiles.push_back(
            {"Page/menu_credits.xml", "<Page>" + xmlImage("credits_bg", 0, 0, 0, 320, 240, "credits_bg") +
                                          xmlImageButton("btn_back", 1, 285, 205, 30, 30, Nav{}, true) + "</Page>"});
        extraUiFiles.push_back({"UITexture/credits_bg.tga", picfix::solidTga(4, 4, kBackground)});
        for (int r = 0; r < 4; ++r) {
            extraUiFiles.push_back({"nf" + std::to_string(r) + ".bin", fontfix::binFile(fontfix::numberedFont(r))});
            extraUiFiles.push_back({"np" + std::to_string(r) + ".tga", fontfix::pageFile(fontfix::numberedFont(r))});
        }
        start();
        FontInitParam table[4] = {
            {"n", "nf0.bin", "np0"}, {"n", "nf1.bin", "np1"}, {"n", "nf2.bin", "np2"}, {"n", "nf3.bin", "np3"}};
        qzk_test::captureStdout([&] { XFontManager::instance()->initialize(uiArchive, table, 4); });
        open(EMMS_CREDITS);
    }
    CreditsContent* content() const { return page<XGUI::MenuCreditMenu>(EMMS_CREDITS)->GetContent(); }
    // The screen rows on which a pixel of the colour lies, in a drawing of
    // the page or in shot.
    std::set<int> rowsOf(Rgba colour) {
        return rowsOf(colour, qzk_test::screenShot([&] { state->Render(); }));
    }
    static std::set<int> rowsOf(Rgba colour, const std::vector<Rgba>& shot) {
        std::set<int> rows;
        for (int y = 0; y < qzk_test::kScreenHeight; ++y)
            for (int x = 0; x < qzk_test::kScreenWidth; ++x)
                if (near(qzk_test::pixelAt(shot, x, y), colour)) {
                    rows.insert(y);
                    break;
                }
        return rows;
    }
};

// The top of the text after n frames of 68/4096 s at 30 pixels a second, in
// whole pixels (rounded down), from a double reference.
int topAfter(int frames) { return static_cast<int>(std::floor(237.0 - frames * (68.0 / 4096.0) * 30.0)); }

TEST_F(CreditsPageTest, TheTextRises2040RawAnUpdateAndIsAt207Point12After60) {
    startWith(kSmallCredits);
    // open() ran one frame already.
    EXPECT_EQ(content()->scrolled().raw(), 2040);
    frames(59);
    EXPECT_EQ(content()->scrolled().raw(), 122400);
    EXPECT_EQ(content()->topY().raw(), 848352);  // 207.1171875 pixels
    EXPECT_NEAR(content()->topY().raw() / 4096.0, 207.12, 0.005);
}

// Each text is drawn centred on its y: its first glyph row (white in the
// font, so exactly the tint) lies half a line height above. The heading sits
// 5 below the top, the title 2 below the heading's 8 + 5, the names after
// the title's 11 + 2, each 10 high. A text is drawn only for 47 < y < 237.
TEST_F(CreditsPageTest, HeadingsTitlesAndNamesShowInTheirColoursAtTheirRowsOnlyInsideTheWindow) {
    startWith(kSmallCredits);
    int checkedInside = 0, checkedOutside = 0;
    for (int n = 1; n <= 460; ++n) {
        if (n > 1) frame();
        const int top = topAfter(n);
        ASSERT_EQ(content()->topY().raw() >> 12, top) << n;
        auto expect = [&](std::initializer_list<std::pair<int, int>> texts) {  // {y, line height}
            std::set<int> rows;
            for (auto [y, h] : texts) {
                if (y > 47 && y < 237) {
                    rows.insert(y - h / 2);
                    ++checkedInside;
                } else {
                    ++checkedOutside;
                }
            }
            return rows;
        };
        const std::set<int> red = expect({{top + 5, 8}});
        const std::set<int> yellow = expect({{top + 20, 11}});
        const std::set<int> purple = expect({{top + 33, 10}, {top + 43, 10}});
        if (n % 7 != 0 && n > 40 && n < 420) continue;  // every frame near the edges, every 7th between
        const std::vector<Rgba> shot = qzk_test::screenShot([&] { state->Render(); });
        EXPECT_EQ(rowsOf(kRed, shot), red) << "frame " << n << " top " << top;
        EXPECT_EQ(rowsOf(kYellow, shot), yellow) << "frame " << n << " top " << top;
        EXPECT_EQ(rowsOf(kPurple, shot), purple) << "frame " << n << " top " << top;
        if (HasFailure()) return;
    }
    EXPECT_GT(checkedInside, 100);
    EXPECT_GT(checkedOutside, 100);
    // The drawing leaves the colour white for what follows.
    qzk_test::screenShot([&] { content()->render(); });
    EXPECT_TRUE(qzk_test::currentColourIsWhite());
}

// The text is 55 pixels tall (5 + 8 + 5, 2 + 11 + 2, 10 + 10, 2): once its
// bottom reaches y 47 the next drawing starts it again from 237.
TEST_F(CreditsPageTest, TheTextRestartsFrom237OnceItsBottomReaches47) {
    startWith(kSmallCredits);
    int n = 1;
    while (topAfter(n) + 55 > 47) {
        state->Render();
        ASSERT_NE(content()->topY().raw(), 237 * 4096) << n;
        frame();
        ++n;
    }
    ASSERT_EQ(content()->topY().raw() >> 12, -8);
    state->Render();
    EXPECT_EQ(content()->topY().raw(), 237 * 4096);
    EXPECT_EQ(content()->scrolled().raw(), 0);
    EXPECT_FALSE(content()->getIsFinish());
    frame();
    EXPECT_EQ(content()->topY().raw(), 237 * 4096 - 2040);
}

// 33 "T" (6 each) and "A", "C" (5 and 4) make 207 pixels; "ss" for 206.
TEST_F(CreditsPageTest, ATextFrom207To413PixelsWideCountsTwoLines) {
    startWith(kSmallCredits);
    const std::string t33(33, 'T');
    struct Case {
        std::string text;
        int height;  // in font 2, line height 10
    } cases[] = {{t33 + "ss", 10}, {t33 + "AC", 20}, {std::string(68, 'T') + "A", 20}, {std::string(69, 'T'), 30}};
    for (const Case& c : cases) EXPECT_EQ(CreditsContent::textHeight(2, c.text.c_str()), c.height) << c.text.size();
}

// A 207-pixel name takes two name lines: the next group's title moves 10
// further down than after a narrow name.
TEST_F(CreditsPageTest, AWideNamePushesTheNextGroupDownByALine) {
    const std::string wide = std::string(33, 'T') + "AC";
    startWith(creditsFile("<Team Number=\"1\" TeamName=\"kAT\" Name0=\"" + wide +
                          "\"/><Team Number=\"0\" TeamName=\"sss\"/>"));
    frames(99);
    const int top = topAfter(100);
    // title 1 at +2, its name at 2 + 11 + 2 = 15 (two lines), the group
    // gap, title 2 at 15 + 20 + 2 + 2 = 39.
    EXPECT_EQ(rowsOf(kYellow), (std::set<int>{top + 2 - 5, top + 39 - 5}));
}

TEST_F(CreditsPageTest, AnUnreadableFileScrollsNothingAndBStillLeaves) {
    startWith("<Credits");
    EXPECT_EQ(content()->groupCount(), 0);
    frames(5);
    EXPECT_TRUE(rowsOf(kYellow).empty());
    key(kB);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_cancel"), 1);
}

TEST_F(CreditsPageTest, BLeavesWithUiCancelThroughTheBackButtonsHotKey) {
    startWith(kSmallCredits);
    ASSERT_EQ(stack(), (Names{"MainMenuScene", "MenuCreditMenu"}));
    key(kB);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(sounds(), (Names{"ui_cancel", "h_BN_Play_3"}));
    // Reopened, the credits start again from the bottom.
    open(EMMS_CREDITS);
    EXPECT_EQ(content()->scrolled().raw(), 2040);
}

}  // namespace
}  // namespace menu_test
