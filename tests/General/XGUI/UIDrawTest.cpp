// What labels and the drawing helpers show, read back from a real GL
// context: text placement by alignment and box, the fall-down shift, the
// outline fonts, colours and opacity, single-texture pictures with their
// source rectangles and tints, tiled pictures, and the mask path with its
// gradient and the state it leaves.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "General/External/waf/WafXml.h"
#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Draw2D/NP2Texture.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIDrawing.h"
#include "General/XGUI/UIPictureRect.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/Control/MissingNames.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using namespace XGUI;
using qzk_test::Rgba;
using qzk_test::pixelAt;
using qzk_test::screenShot;
using qzk_test::kRed, qzk_test::kGreen, qzk_test::kBlue, qzk_test::kWhite;

// Fixture that writes fonts, pictures and a page into a temporary folder, packs them into one
// archive with the packing tool, installs that archive as the UI archive and starts a font manager
// from it; every test here then draws into the real GL context with source-alpha blending on.
class UIDrawTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Made by the first picture loaded and drawn.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedModel2DRender>();
        // Everything under src is packed, so a file at src/UITexture/halves.tga is later named
        // "UITexture/halves", without the extension.
        const std::filesystem::path src = folder.path() / "ui";
        // Fonts 0 to 19: font r has line height 8 + r and glyph colours shifted by r.
        for (int r = 0; r < 20; ++r) {
            const fontfix::Font f = fontfix::numberedFont(r);
            files.push_back("f" + std::to_string(r) + ".bin");
            pages.push_back("p" + std::to_string(r));
            ASSERT_TRUE(qzk_test::writeFile(src / files.back(), fontfix::binFile(f)));
            ASSERT_TRUE(qzk_test::writeFile(src / (pages.back() + ".tga"), fontfix::pageFile(f)));
        }
        for (int r = 0; r < 29; ++r)
            table.push_back(r < 20 ? FontInitParam{"n", files[r].c_str(), pages[r].c_str()} : FontInitParam{"", "", ""});
        // A 4 x 1 picture: two red texels, then two blue ones; and a white one.
        std::string quarters;
        // Four texels of four bytes each, 16 bytes in all, matching the 4 x 1 size.
        for (int i = 0; i < 4; ++i) quarters += i < 2 ? std::string{'\0', '\0', '\xff', '\xff'} : std::string{'\xff', '\0', '\0', '\xff'};
        ASSERT_TRUE(qzk_test::writeFile(src / "UITexture" / "halves.tga", picfix::tgaFile(2, 4, 1, 32, 0x28, quarters)));
        ASSERT_TRUE(qzk_test::writeFile(src / "UITexture" / "white.tga",
                                        picfix::tgaFile(2, 2, 2, 32, 0x28, std::string(16, '\xff'))));
        // The page has an unknown element before the label and CRLF line ends; the archive test
        // reads the first Label child, and its NormalColor is drawn as colour (255, 128, 0, 255).
        ASSERT_TRUE(qzk_test::writeFile(src / "Page" / "menu.xml",
                                        "<Page>\r\n<Unknown/><Label Name=\"hint\" x=\"20\" y=\"30\" Width=\"100\" "
                                        "Height=\"40\" Content=\"AB\" TextFormat=\"E_LEFT\" "
                                        "NormalColor=\"FF8000FF\"/>\r\n</Page>"));
        // Tiled pictures, 100 x 40, cut by the tile tool: "tiles" red on the
        // left half, green on the right; "cover" transparent on the left half,
        // opaque white on the right; "spot" transparent but for a blue square
        // at (5, 5)..(15, 15).
        tiledPicture(src, "UITexture/tiles", [](int x, int) { return x < 50 ? kRed : kGreen; });
        tiledPicture(src, "UITexture/cover", [](int x, int) { return x < 50 ? Rgba{0, 0, 0, 0} : kWhite; });
        // The bounds are half-open, so the blue square covers x and y 5 to 14, which is 10 x 10
        // texels.
        tiledPicture(src, "UITexture/spot", [](int x, int y) {
            return x >= 5 && x < 15 && y >= 5 && y < 15 ? kBlue : Rgba{0, 0, 0, 0};
        });
        const std::string waf = folder.file("ui.waf");
        // The tool must exit with 0; both paths are shell-quoted so folder names with spaces still
        // work.
        ASSERT_EQ(qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote(waf) + " " +
                                                   qzk_test::shellQuote(src.string()) + " --level 1"),
                  0);
        // Flags 0; a null result stops SetUp before the archive is installed.
        archive = waf_archive_open(waf.c_str(), 0);
        ASSERT_NE(archive, nullptr);
        SetUIArchive(archive);
        // The manager is owned by life and is stopped by stopAll in TearDown; initialize's printed
        // output is swallowed.
        fonts = life.make<XFontManager>();
        qzk_test::captureStdout([&] { fonts->initialize(archive, table.data(), 29); });
        // Tests of opacity and fading read blended pixels, and the mask tests later check that
        // blending is back in this state.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Services stop first, then the UI archive is unset, then the archive is closed, the reverse
    // of SetUp; the null check covers a SetUp that failed before the archive opened.
    void TearDown() override {
        life.stopAll();
        SetUIArchive(nullptr);
        if (archive != nullptr) waf_archive_close(archive);
    }

    // Builds a 100 x 40 RGBA image row by row (y outer, x inner), writes it as a PNG in the
    // temporary folder, outside src so the PNG itself is not packed, and has the tile tool cut it
    // into src under name. It must run before the pack in SetUp.
    void tiledPicture(const std::filesystem::path& src, const std::string& name,
                      const std::function<Rgba(int, int)>& colour) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                const Rgba c = colour(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        // Only the last path part names the PNG: "UITexture/tiles" gives tiles.png.
        const std::string png = folder.file(std::filesystem::path(name).filename().string() + ".png");
        ASSERT_TRUE(spritefix::writePng(png, 100, 40, rgba));
        ASSERT_EQ(qzk_test::runTool("qzk_np2t", qzk_test::shellQuote(png) + " " + qzk_test::shellQuote(src.string()) +
                                                    " " + qzk_test::shellQuote(name)),
                  0);
    }
    // The quad (100, 100) to (200, 140), the size of the tiled pictures.
    static UIRenderObject pictureQuad(int32_t opacity) {
        // Coordinates carry 12 fractional bits, so 100 << 12 is 100 pixels; the corners run
        // top-left, top-right, bottom-left, bottom-right. Opacity uses the same scale: 4096 is
        // full, 2048 half, 1024 a quarter.
        return UIRenderObject{100 << 12, 100 << 12, 200 << 12, 100 << 12, 100 << 12, 140 << 12,
                              200 << 12, 140 << 12, opacity};
    }

    // Parses one control element and loads a parentless label from it; a parse error is only an
    // EXPECT, so the test goes on, and the load's printed output is swallowed.
    std::unique_ptr<UIStatic> label(const std::string& xml) {
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        EXPECT_FALSE(doc.Error());
        auto l = std::make_unique<UIStatic>(nullptr);
        qzk_test::captureStdout([&] { l->Load(doc.RootElement()); });
        return l;
    }
    // The screen drawn by the control equals the screen drawn by the
    // reference calls of the font manager.
    void expectSame(const std::function<void()>& drawn, const std::function<void()>& reference,
                    const std::string& what) {
        // The control is drawn first, then the reference, each on a screen of its own.
        const std::vector<Rgba> got = screenShot(drawn);
        const std::vector<Rgba> want = screenShot(reference);
        bool anyLit = false;
        // Guards against a vacuous pass where both screens stay black.
        for (const Rgba& p : want) anyLit = anyLit || p.r != 0 || p.g != 0 || p.b != 0;
        EXPECT_TRUE(anyLit) << what << ": the reference draws nothing";
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i]) {
                // Only the first differing pixel is reported; the flat index splits into x = i %
                // width and y = i / width, so i = 3 x width + 5 is (5, 3).
                ADD_FAILURE() << what << ": first difference at (" << i % qzk_test::kScreenWidth << ", "
                              << i / qzk_test::kScreenWidth << "): got " << got[i] << ", want " << want[i];
                return;
            }
    }
    // Alpha is ignored, since the cleared screen reads back with alpha 255.
    static bool black(const std::vector<Rgba>& px) {
        for (const Rgba& p : px)
            if (p.r != 0 || p.g != 0 || p.b != 0) return false;
        return true;
    }
    // Font and picture drawing take the current GL colour, so references that set a colour put
    // opaque white back afterwards.
    static void colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { glColor4ub(r, g, b, a); }

    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::vector<std::string> files, pages;
    std::vector<FontInitParam> table;
    waf_archive* archive = nullptr;
    XFontManager* fonts = nullptr;
};

// Font 0 advances: A 5, B 6 (spacing 0), so this text is 51 pixels wide.
constexpr const char* k51 = "AAAAAAAAAB";

TEST_F(UIDrawTest, TextStartFollowsTheAlignment) {
    // Nine As of 5 and one B of 6: 45 + 6 = 51.
    ASSERT_EQ(fonts->getStringWidth(0, k51), 51);
    const struct {
        const char* format;
        int start, posOfB;
    } cases[] = {{"E_CENTER", 24, 24 + 45}, {"E_LEFT", 0, 45}, {"E_RIGHT", 49, 49 + 45}};
    for (const auto& k : cases) {
        auto l = label(std::string(R"(<Label Name="a" x="0" y="0" Width="100" Height="20" Content=")") + k51 +
                       R"(" TextFormat=")" + k.format + R"("/>)");
        EXPECT_EQ(l->GetTextStartPosX(), k.start) << k.format;
        EXPECT_EQ(l->GetTextPos('B'), k.posOfB) << k.format;
        EXPECT_EQ(l->GetTextPos('z'), k.start) << k.format;
    }
}

TEST_F(UIDrawTest, LeftAlignedTextThatFitsIsCentredVertically) {
    auto l = label(R"(<Label Name="a" x="20" y="30" Width="100" Height="40" Content="AB" FontName="E_XJCURRY_20"
                       TextFormat="E_LEFT"/>)");
    // Font 1: line height 9; (40 - 9) / 2 = 15.5 rounds down: y 45.
    expectSame([&] { l->Render(); }, [&] { fonts->drawStringInBox(1, 20, 45, "AB", 100); }, "left");
}

// The page XML is read straight from the installed archive; the file is closed once parsed, before
// the label uses the document.
TEST_F(UIDrawTest, ALabelOfAPageFileInTheArchiveLoadsAndDraws) {
    waf_file* file = waf_open(GetUIArchive(), "Page/menu.xml");
    ASSERT_NE(file, nullptr);
    TiXmlDocument doc;
    ASSERT_TRUE(waf_load_xml(doc, file));
    waf_close(file);
    const TiXmlElement* element = doc.RootElement()->FirstChildElement("Label");
    ASSERT_NE(element, nullptr);
    UIStatic l(nullptr);
    ASSERT_TRUE(l.Load(element));
    EXPECT_EQ(l.GetName(), "hint");
    expectSame([&] { l.Render(); },
               [&] {
                   colour(255, 128, 0, 255);
                   // Font 0 in a 40-high box at y 30: 30 + (40 - 8) / 2 = 46.
                   fonts->drawStringInBox(0, 20, 46, "AB", 100);
                   colour(255, 255, 255, 255);
               },
               "page label");
}

TEST_F(UIDrawTest, TextAsWideAsItsBoxIsCentredVertically) {
    const int w = fonts->getStringWidth(0, "ABCD");
    auto l = label(R"(<Label Name="a" x="20" y="30" Width=")" + std::to_string(w) +
                   R"(" Height="20" Content="ABCD" TextFormat="E_LEFT"/>)");
    // Font 0: line height 8; (20 - 8) / 2 = 6.
    expectSame([&] { l->Render(); }, [&] { fonts->drawStringInBox(0, 20, 36, "ABCD", w); }, "as wide");
    // One pixel narrower than its text, the label draws at its top, y 30, with no vertical
    // centring; UpdateRects follows SetSize before the next draw.
    l->SetSize(w - 1, 20);
    l->UpdateRects();
    expectSame([&] { l->Render(); }, [&] { fonts->drawStringInBox(0, 20, 30, "ABCD", w - 1); }, "wider");
}

TEST_F(UIDrawTest, RightAlignedTextWiderThanItsBoxStartsLeftOfIt) {
    const int w = fonts->getStringWidth(0, "ABCD");
    auto l = label(R"(<Label Name="a" x="100" y="50" Width="10" Height="20" Content="ABCD" TextFormat="E_RIGHT"/>)");
    ASSERT_GT(w, 10);
    // The box's right edge is 100 + 10 = 110, so the text starts at 110 - w, left of the box, and
    // stays at the box top, y 50, as too-wide text does.
    expectSame([&] { l->Render(); }, [&] { fonts->drawStringInBox(0, 110 - w, 50, "ABCD", w); }, "right");
}

TEST_F(UIDrawTest, CentredTextUsesTheBoxCentre) {
    auto l = label(R"(<Label Name="a" x="20" y="30" Width="101" Height="41" Content="AB CD"/>)");
    // The centre of the box: 20 + 101 / 2 = 70.5 and 30 + 41 / 2 = 50.5, both drawn at the
    // rounded-down 70 and 50.
    expectSame([&] { l->Render(); }, [&] { fonts->drawStringCenterInBox(0, 70, 50, "AB CD", 101, 1); }, "centre");
}

TEST_F(UIDrawTest, FocusWithFallDownShiftsAndShowsFullOpacity) {
    auto l = label(R"(<Label Name="a" x="20" y="30" Width="100" Height="40" Content="AB" TextFormat="E_LEFT"/>)");
    l->SetCurFrameOpacity(Fixed::fromRaw(1024));  // a fade in progress
    l->ApplyAnimation();
    l->setState(UI_STATE_FOCUS);
    // Font 0: y = 30 + 16 = 46; shifted 1 right, 2 down.
    expectSame([&] { l->Render(); }, [&] { fonts->drawStringInBox(0, 21, 48, "AB", 100); }, "focus");
    l->setState(UI_STATE_PRESSED);
    // Pressed moves the text to (21, 50): 1 right and 4 down from the resting (20, 46).
    expectSame([&] { l->Render(); }, [&] { fonts->drawStringInBox(0, 21, 50, "AB", 100); }, "pressed");
    // Without fall-down, focus neither shifts nor brings back full opacity: 255 x 1024 / 4096 =
    // 63.75 shows as alpha 63.
    l->DisableFallDown();
    l->setState(UI_STATE_FOCUS);
    expectSame([&] { l->Render(); },
               [&] {
                   colour(255, 255, 255, 63);  // 255 x 0.25
                   fonts->drawStringInBox(0, 20, 46, "AB", 100);
                   colour(255, 255, 255, 255);
               },
               "focus without fall-down fades");
}

TEST_F(UIDrawTest, FrameScaleAndTextTurnApplyToTheText) {
    auto l = label(R"(<Label Name="a" x="20" y="30" Width="100" Height="40" Content="AB" TextFormat="E_LEFT"/>)");
    // The reference stretches about x 20, the label's left edge, so origin 0 stands at the label's
    // own x; with a y scale of 1 the vertical origin leaves no trace.
    l->SetCurFrameOrigin(0, 0);
    l->setScale(Fixed(2), Fixed(1));
    // Font 0 at y 46, stretched to the right of x 20.
    expectSame([&] { l->Render(); },
               [&] {
                   glPushMatrix();
                   glTranslatef(20, 0, 0);
                   glScalef(2, 1, 1);
                   glTranslatef(-20, 0, 0);
                   fonts->drawStringInBox(0, 20, 46, "AB", 100);
                   glPopMatrix();
               },
               "scaled");
    auto t = label(R"(<Label Name="a" x="20" y="30" Width="100" Height="40" Content="AB" TextFormat="E_LEFT"/>)");
    // The text turns about the given screen point, (100, 100), not about the label's origin.
    t->RotateAlong(Math3D::vec2(Fixed(100), Fixed(100)), Fixed(90));
    expectSame([&] { t->Render(); },
               [&] {
                   glPushMatrix();
                   glTranslatef(100, 100, 0);
                   glRotatef(90, 0, 0, 1);
                   glTranslatef(-100, -100, 0);
                   fonts->drawStringInBox(0, 20, 46, "AB", 100);
                   glPopMatrix();
               },
               "turned a quarter about (100, 100)");
}

TEST_F(UIDrawTest, OutlinesUseTheOutlineGlyphFontBeneathTheText) {
    auto l = label(R"(<Label Name="a" x="20" y="30" Width="100" Height="40" Content="AB" TextFormat="E_LEFT"
                       IsNormalTrace="True" NormalTraceColor="FF0000FF" NormalColor="00FF00FF"/>)");
    // The reference puts font 12 beneath font 21, each centred in the 40-high box by its own line
    // height, so the two lines can start at different y.
    l->setFontId(21);
    const int h12 = fonts->getFontHeight(12), h21 = fonts->getFontHeight(21);
    const int y12 = 30 + (40 - h12) / 2, y21 = 30 + (40 - h21) / 2;
    expectSame([&] { l->Render(); },
               [&] {
                   colour(255, 0, 0, 255);
                   fonts->drawStringInBox(12, 20, y12, "AB", 100);
                   colour(0, 255, 0, 255);
                   fonts->drawStringInBox(21, 20, y21, "AB", 100);
                   colour(255, 255, 255, 255);
               },
               "font 21 over font 12");
    // A transparent text leaves the outline alone on screen.
    l->setFontColor(0x0000FF00);
    expectSame([&] { l->Render(); },
               [&] {
                   colour(255, 0, 0, 255);
                   fonts->drawStringInBox(12, 20, y12, "AB", 100);
                   colour(255, 255, 255, 255);
               },
               "outline only");
    // Font 5 has no outline glyphs: nothing at all.
    l->setFontId(5);
    EXPECT_TRUE(black(screenShot([&] { l->Render(); })));
}

TEST_F(UIDrawTest, TransparentColoursHiddenLabelsAndLabelsOffScreenDrawNothing) {
    auto clear = label(R"(<Label Name="a" x="20" y="30" Width="100" Height="40" Content="AB" NormalColor="FFFFFF00"/>)");
    EXPECT_TRUE(black(screenShot([&] { clear->Render(); })));
    auto hidden = label(R"(<Label Name="a" x="20" y="30" Width="100" Height="40" Content="AB"/>)");
    hidden->setState(UI_STATE_HIDDEN);
    EXPECT_TRUE(black(screenShot([&] { hidden->Render(); })));
    // Each of the four labels must leave the whole screen black: alpha 0 in the colour, the hidden
    // state, a frame offset that moves the quad off screen, and opacity 0.
    auto off = label(R"(<Label Name="a" x="320" y="30" Width="100" Height="40" Content="AB" TextFormat="E_LEFT"/>)");
    off->SetCurFrameOffsetX(-200);  // the text would show, but the quad is off screen
    EXPECT_TRUE(black(screenShot([&] { off->Render(); })));
    auto faded = label(R"(<Label Name="a" x="20" y="30" Width="100" Height="40" Content="AB"/>)");
    faded->SetCurFrameOpacity(0);
    faded->ApplyAnimation();
    EXPECT_TRUE(black(screenShot([&] { faded->Render(); })));
}

TEST_F(UIDrawTest, HalfOpacityGivesAlpha127ForTextAndTexture) {
    // Height 8 equals font 0's line height, so the text starts at the box top and pixel (20, 30)
    // lies on the first texel row of A.
    auto l = label(R"(<Label Name="a" x="20" y="30" Width="100" Height="8" Content="A" TextFormat="E_LEFT"/>)");
    l->SetCurFrameOpacity(Fixed::fromRaw(2048));
    l->ApplyAnimation();
    screenShot([&] { l->Render(); });
    // The first texel row of every glyph is white.
    const Rgba text = qzk_test::readPixel(20, 30);
    // Raw 2048 is half opacity: 255 x 2048 / 4096 = 127.5, so 127 within 1.
    EXPECT_NEAR(text.r, 127, 1);
    EXPECT_NEAR(text.g, 127, 1);
    UIImageData white;
    ASSERT_TRUE(white.Load("UITexture/white"));
    white.source = UIRect{0, 0, 2, 2};
    const UIRenderObject quad{100 << 12, 100 << 12, 140 << 12, 100 << 12, 100 << 12, 120 << 12,
                              140 << 12, 120 << 12, 2048};
    screenShot([&] { EXPECT_EQ(UIDrawImage(&white, quad, 0xFFFFFFFF), 0); });
    const Rgba pic = qzk_test::readPixel(120, 110);
    EXPECT_NEAR(pic.r, 127, 1);
    EXPECT_NEAR(pic.b, 127, 1);
    // The quad spans x 100 to 139: pixels 99 and 140 stay black.
    EXPECT_EQ(qzk_test::readPixel(99, 110), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(qzk_test::readPixel(140, 110), (Rgba{0, 0, 0, 255}));
    // Drawing must leave the current colour opaque white for whatever draws next.
    EXPECT_TRUE(qzk_test::currentColourIsWhite()) << "opaque white again";
}

TEST_F(UIDrawTest, TexturesTakeTheSourceRectangleAndTheTintButNotItsAlpha) {
    UIImageData halves;
    ASSERT_TRUE(halves.Load("UITexture/halves"));
    const UIRenderObject quad{100 << 12, 100 << 12, 140 << 12, 100 << 12, 100 << 12, 120 << 12,
                              140 << 12, 120 << 12, 4096};
    // With no source rectangle the whole 4 x 1 texture is stretched over the 40-pixel quad: red on
    // the left, blue on the right.
    screenShot([&] { DrawTexture(halves.texture(), quad, nullptr, 0xFFFFFFFF); });
    EXPECT_EQ(qzk_test::readPixel(102, 110), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(qzk_test::readPixel(137, 110), (Rgba{0, 0, 255, 255}));
    const UIRect left{0, 0, 2, 1};
    screenShot([&] { DrawTexture(halves.texture(), quad, &left, 0x00FFFF80); });  // tint yellow, alpha byte 0
    // Only the two red texels are stretched across the whole quad; the tint's red byte 0x80 scales
    // 255 down to 128, and its alpha byte 0 leaves the result opaque.
    for (int x : {101, 110, 125}) EXPECT_EQ(qzk_test::readPixel(x, 110), (Rgba{128, 0, 0, 255})) << x;
    // A null texture is refused with -2.
    EXPECT_EQ(DrawTexture(nullptr, quad, nullptr, 0xFFFFFFFF), -2);
}

TEST_F(UIDrawTest, PicturesLoadOnceFromTheArchiveAndAreGivenBack) {
    const size_t before = gxGetTextureManager()->count();
    UIImageData a;
    EXPECT_EQ(a.kind(), UI_IMAGE_NONE);
    ASSERT_TRUE(a.Load("UITexture/white"));
    EXPECT_EQ(a.kind(), UI_IMAGE_TEXTURE);
    EXPECT_EQ(a.path(), "UITexture/white");
    GLTexture* t = a.texture();
    // One reference per holder: loading the same path again into a adds none, a second holder adds
    // one, and its destructor gives it back.
    EXPECT_EQ(t->references(), 1);
    EXPECT_TRUE(a.Load("UITexture/white"));
    EXPECT_EQ(t->references(), 1);
    {
        UIImageData b;
        ASSERT_TRUE(b.Load("UITexture/white"));
        EXPECT_EQ(t->references(), 2);
    }
    EXPECT_EQ(t->references(), 1);
    // A failed load empties the holder, clears its path and releases its texture, so the manager's
    // count returns to its value before the test.
    std::string out = qzk_test::captureStdout([&] { EXPECT_FALSE(a.Load("UITexture/missing")); });
    EXPECT_EQ(a.kind(), UI_IMAGE_NONE);
    EXPECT_EQ(a.path(), "");
    EXPECT_EQ(gxGetTextureManager()->count(), before);
    SetUIArchive(nullptr);
    EXPECT_FALSE(a.Load("UITexture/white"));
    // With no archive the load fails; drawing an empty holder returns 0, with nothing drawn.
    EXPECT_EQ(UIDrawImage(&a, UIRenderObject{}, 0xFFFFFFFF), 0);
}

// The names a page asks for and the archive lacks go into the device's
// missing-name report: a picture found neither whole nor as tiles (a tiled
// picture's whole texture is only a try), a page file, a control by name.
TEST_F(UIDrawTest, PicturesPagesAndControlsNotFoundAreReportedMissing) {
    // The report is global, so it is cleared before and after the test.
    Platform::MissingNames::clear();
    UIImageData whole, tiles, none;
    ASSERT_TRUE(whole.Load("UITexture/white"));
    ASSERT_TRUE(tiles.Load("UITexture/tiles"));
    EXPECT_EQ(tiles.kind(), UI_IMAGE_TILED);
    EXPECT_TRUE(Platform::MissingNames::lines().empty());
    qzk_test::captureStdout([&] { EXPECT_FALSE(none.Load("UITexture/absent")); });
    UIDialog absent, menu;
    qzk_test::captureStdout([&] {
        // A page asked for as "absent.xml" is reported with its "Page/" folder.
        EXPECT_FALSE(absent.Load("absent.xml"));
        EXPECT_TRUE(menu.Load("menu.xml"));
    });
    EXPECT_NE(menu.GetControl("hint"), nullptr);
    EXPECT_EQ(menu.GetControl("title"), nullptr);
    EXPECT_EQ(menu.GetControl("title"), nullptr);  // asked again: listed once
    // The expected lines are in alphabetical order, not the order the misses happened: picture,
    // page, then control.
    EXPECT_EQ(
        Platform::MissingNames::lines(),
        (std::vector<std::string>{"page control: title", "page file: Page/absent.xml", "picture: UITexture/absent"}));
    Platform::MissingNames::clear();
}

TEST_F(UIDrawTest, TheMaskPathDrawsAPlainPictureAndLeavesBlendingOnDepthOff) {
    UIImageData white, cover;
    ASSERT_TRUE(white.Load("UITexture/white"));
    ASSERT_TRUE(cover.Load("UITexture/halves"));
    white.source = UIRect{0, 0, 2, 2};
    const UIRenderObject quad{100 << 12, 100 << 12, 140 << 12, 100 << 12, 100 << 12, 120 << 12,
                              140 << 12, 120 << 12, 4096};
    // Depth test on and blending off before the call, to show the state the mask path leaves
    // behind.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    screenShot([&] { EXPECT_EQ(UIDrawImageWithMask(&white, &cover, quad, 0xFF0000FF), 0); });
    // A single-texture cover marks nothing: the white picture shows with the red tint.
    EXPECT_EQ(qzk_test::readPixel(120, 110), (Rgba{255, 0, 0, 255}));  // tinted, no cover marks
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(qzk_test::alphaBlending());
}

TEST_F(UIDrawTest, TiledPicturesLoadAfterTexturesAndKeepFullColourWhileFading) {
    UIImageData tiles;
    ASSERT_TRUE(tiles.Load("UITexture/tiles"));
    EXPECT_EQ(tiles.kind(), UI_IMAGE_TILED);
    ASSERT_NE(tiles.tiled(), nullptr);
    // A tiled picture holds an NP2Texture and no single texture, and its picture rectangle is its
    // whole size.
    EXPECT_EQ(tiles.texture(), nullptr);
    EXPECT_EQ(tiles.tiled()->width(), 100);
    EXPECT_EQ(tiles.tiled()->height(), 40);
    EXPECT_EQ(UIPictureRect(tiles), (UIRect{0, 0, 100, 40})) << "a tiled picture's whole size";
    NP2Texture* same = tiles.tiled();
    EXPECT_TRUE(tiles.Load("UITexture/tiles"));
    EXPECT_EQ(tiles.tiled(), same) << "the same path is not loaded again";
    // Half opacity and a red tint: the tiled picture ignores both.
    for (int32_t opacity : {4096, 2048, 1}) {
        SCOPED_TRACE(opacity);
        screenShot([&] { EXPECT_EQ(UIDrawImage(&tiles, pictureQuad(opacity), 0xFF0000FF), 0); });
        for (int x : {102, 120, 140}) EXPECT_EQ(qzk_test::readPixel(x, 120), kRed) << x;
        for (int x : {160, 180, 197}) EXPECT_EQ(qzk_test::readPixel(x, 120), kGreen) << x;
        // The quad covers x 100 to 199 and y 100 to 139; the pixels just outside stay black.
        EXPECT_EQ(qzk_test::readPixel(99, 120), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(qzk_test::readPixel(200, 120), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(qzk_test::readPixel(150, 99), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(qzk_test::readPixel(150, 140), (Rgba{0, 0, 0, 255}));
        EXPECT_TRUE(qzk_test::currentColourIsWhite());
    }
    // A single texture in the same quad fades.
    UIImageData white;
    ASSERT_TRUE(white.Load("UITexture/white"));
    white.source = UIRect{0, 0, 2, 2};
    screenShot([&] { UIDrawImage(&white, pictureQuad(2048), 0xFFFFFFFF); });
    // Half opacity on a white texture gives 127 within 1, unlike the tiled picture above.
    EXPECT_NEAR(qzk_test::readPixel(150, 120).g, 127, 1);
    EXPECT_EQ(DrawTexture(static_cast<const NP2Texture*>(nullptr), pictureQuad(4096), 0xFFFFFFFF), -2);
    // Release empties the holder: no kind, no tiled picture, no path.
    tiles.Release();
    EXPECT_EQ(tiles.kind(), UI_IMAGE_NONE);
    EXPECT_EQ(tiles.tiled(), nullptr);
    EXPECT_EQ(tiles.path(), "");
}

TEST_F(UIDrawTest, TheMaskPathShowsTheGradientOnlyWhereTheCoverIsTransparent) {
    UIImageData spot, cover;
    ASSERT_TRUE(spot.Load("UITexture/spot"));
    ASSERT_TRUE(cover.Load("UITexture/cover"));
    ASSERT_EQ(cover.kind(), UI_IMAGE_TILED);
    glDisable(GL_BLEND);
    // Left over from earlier drawing: the depth buffer full of near values.
    glEnable(GL_DEPTH_TEST);
    // Clearing depth to 0 fills the buffer with near values; depth is then reset to 1 for later
    // clears.
    glClearDepthf(0.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepthf(1.0f);
    const std::vector<Rgba> screen =
        screenShot([&] { EXPECT_EQ(UIDrawImageWithMask(&spot, &cover, pictureQuad(4096), 0xFFFFFFFF), 0); });
    // The gradient in double precision, sampled at the pixel centre.
    auto gradient = [](int y) {
        // A vertical blend from (150, 202, 66) at y 100 to (95, 184, 71) at y 140, taken at the
        // pixel centre: for y 120, t = 20.5 / 40 = 0.5125 gives about (121.8, 192.8, 68.6).
        const double t = (y + 0.5 - 100.0) / 40.0;
        return std::array<double, 3>{150 + (95 - 150) * t, 202 + (184 - 202) * t, 66 + (71 - 66) * t};
    };
    for (int y : {100, 101, 120, 138, 139})
        for (int x : {100, 125, 140}) {
            // The skipped corner, x and y below 116, holds the blue square at 105 to 114 with a
            // margin.
            if (x < 116 && y < 116) continue;  // the blue spot
            const Rgba got = pixelAt(screen, x, y);
            const std::array<double, 3> want = gradient(y);
            EXPECT_NEAR(got.r, want[0], 1.5) << x << ", " << y;
            EXPECT_NEAR(got.g, want[1], 1.5) << x << ", " << y;
            EXPECT_NEAR(got.b, want[2], 1.5) << x << ", " << y;
        }
    for (int y : {100, 120, 139})
        for (int x : {160, 180, 199}) EXPECT_EQ(pixelAt(screen, x, y), (Rgba{0, 0, 0, 255})) << "the cover hides " << x << ", " << y;
    EXPECT_EQ(pixelAt(screen, 110, 110), kBlue) << "the picture is drawn over the gradient";
    EXPECT_EQ(pixelAt(screen, 99, 120), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(screen, 120, 140), (Rgba{0, 0, 0, 255}));
    // After the mask path: depth test and alpha test off, blending and 2D texturing on, current
    // colour opaque white.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(qzk_test::alphaBlending());
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(qzk_test::currentColourIsWhite());
    // Plain drawing afterwards is not held back by the depth buffer.
    UIImageData white;
    ASSERT_TRUE(white.Load("UITexture/white"));
    white.source = UIRect{0, 0, 2, 2};
    screenShot([&] { UIDrawImage(&white, pictureQuad(4096), 0xFFFFFFFF); });
    // The depth buffer still holds near values, yet white reaches the screen at x 180.
    EXPECT_EQ(qzk_test::readPixel(180, 120), kWhite);
}

TEST_F(UIDrawTest, ASingleTextureCoverMarksNothingAndDrawsNoGradient) {
    UIImageData tiles, plainCover;
    ASSERT_TRUE(tiles.Load("UITexture/tiles"));
    ASSERT_TRUE(plainCover.Load("UITexture/halves"));
    screenShot([&] { EXPECT_EQ(UIDrawImageWithMask(&tiles, &plainCover, pictureQuad(4096), 0xFF0000FF), 0); });
    // The tiled picture shows its own red and green, whatever the red tint.
    EXPECT_EQ(qzk_test::readPixel(120, 120), kRed);
    EXPECT_EQ(qzk_test::readPixel(180, 120), kGreen);
    UIImageData none;
    // An empty picture with a single-texture cover leaves the quad black.
    screenShot([&] { EXPECT_EQ(UIDrawImageWithMask(&none, &plainCover, pictureQuad(4096), 0xFF0000FF), 0); });
    EXPECT_EQ(qzk_test::readPixel(120, 120), (Rgba{0, 0, 0, 255})) << "no gradient without a tiled cover";
}

TEST_F(UIDrawTest, TheElementFormDrawsInTheCurrentFontColour) {
    UIElement e;
    e.SetFont(0, 0xFFFFFFFF, XFontManager::kAlignCenter);
    // SetFont leaves slot 5 of fontColor at 0, and with it UIDrawText draws nothing until that
    // slot is set.
    EXPECT_EQ(e.fontColor[5], 0u);
    EXPECT_TRUE(black(screenShot([&] { UIDrawText("AB", e, UIRect{20, 30, 120, 70}, 0, 0); })));
    e.fontColor[5] = 0xFFFFFFFF;
    // The rectangle is given as left, top, right, bottom, and is passed to the manager's draw as
    // the same four numbers.
    expectSame([&] { UIDrawText("AB", e, UIRect{20, 30, 120, 70}, 0, 0); },
               [&] { fonts->draw(0, "AB", 20, 30, 120, 70, XFontManager::kAlignCenter); }, "element");
    // Slot 0 takes the given colour and slot 1 is set to 0xFF808080.
    e.SetTexture(3, nullptr, 0x11223344);
    EXPECT_EQ(e.textureColor[1], 0xFF808080u);
    EXPECT_EQ(e.textureColor[0], 0x11223344u);
}

TEST(UIStaticTest, TextAngleGrowsInMagnitudeAndRotateAlongAddsToIt) {
    UIStatic l(nullptr);
    // RotateAlong sets both the angle and the centre.
    l.RotateAlong(Math3D::vec2(Fixed(3), Fixed(4)), Fixed(-10));
    EXPECT_EQ(l.getTextAngle(), Fixed(-10));
    EXPECT_EQ(l.getTextCenter(), Math3D::vec2(Fixed(3), Fixed(4)));
    // A positive step moves a negative angle further from 0, -10 to -15; after reset the angle
    // starts at 0 and the same step counts upward, 5 then 10.
    l.adjustRotateAngleForText(Fixed(5));
    EXPECT_EQ(l.getTextAngle(), Fixed(-15));
    l.reset();
    l.adjustRotateAngleForText(Fixed(5));
    EXPECT_EQ(l.getTextAngle(), Fixed(5));
    l.adjustRotateAngleForText(Fixed(5));
    EXPECT_EQ(l.getTextAngle(), Fixed(10));
}

TEST(UIStaticTest, ColourSettersFollowTheirFields) {
    UIStatic l(nullptr);
    // setFocusColor writes both focus and current; setFontColor writes the disabled slot only.
    l.setFocusColor(0x11);
    EXPECT_EQ(l.textColor().focus, 0x11u);
    EXPECT_EQ(l.textColor().current, 0x11u);
    l.setFontColor(0x22);
    EXPECT_EQ(l.textColor().current, 0x11u);  // the state's colour is taken when drawn
    EXPECT_EQ(l.textColor().disabled, 0x22u);
    l.setNormalColor(std::string("FF000080"));
    EXPECT_EQ(l.textColor().normal, 0x800000FFu);
    l.setPressedColor(0x33);
    EXPECT_EQ(l.textColor().pressed, 0x33u);
    UIBlendColor b;
    // The second value of Init is taken when blending for the disabled state, the third for the
    // hidden state.
    b.Init(1, 2, 3);
    b.Blend(UI_STATE_DISABLED, 0, 0);
    EXPECT_EQ(b.current, 2u);
    b.SetCorrentColor(UI_STATE_HIDDEN);
    EXPECT_EQ(b.current, 3u);
}

}  // namespace
