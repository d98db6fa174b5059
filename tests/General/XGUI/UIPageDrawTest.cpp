// What pages, pictures, picture buttons and Grids show, read back from a
// real GL context: a picture's own size, tints, the Grid's background blend
// and its off-screen cut, the picture buttons' state pictures, shifts and
// highlight, their text opacity, picture-name cutting, and a page drawn in
// two ranges against the whole page.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIImageButton.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/General/XGUI/PageFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"

namespace {

using namespace XGUI;
using qzk_test::Rgba;
using qzk_test::pixelAt;
using qzk_test::screenShot;

using qzk_test::kBlack;
using qzk_test::kWhite;

class UIPageDrawTest : public qzk_test::GLContextTest {
protected:
    // Writes four numbered fonts and five solid pictures into the archive fixture before any test
    // packs it. Each test then calls load() once with its page body, which packs the archive, sets
    // up the fonts and loads the page.
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Made by the fonts' pages, the page's pictures and their drawing.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedModel2DRender>();
        life.clearAtEnd<XFontManager>();
        // Each font r gets a data file "f<r>.bin" and a page picture stored as "p<r>.tga". The
        // font table built below names the page without the ".tga".
        for (int r = 0; r < 4; ++r) {
            const fontfix::Font f = fontfix::numberedFont(r);
            files.push_back("f" + std::to_string(r) + ".bin");
            pages.push_back("p" + std::to_string(r));
            ui.put(files.back(), fontfix::binFile(f));
            ui.put(pages.back() + ".tga", fontfix::pageFile(f));
        }
        // The table is built in a second loop because it keeps c_str() pointers into files and
        // pages. Strings moved while those vectors grow during the first loop could leave such
        // pointers dangling, so the pointers are taken only once both vectors are complete.
        for (int r = 0; r < 4; ++r) table.push_back(FontInitParam{"n", files[r].c_str(), pages[r].c_str()});
        // "white" is 64x32, so the no-size test can see it take that size. "grey" is 20x10, the
        // exact size of the buttons drawn with it. The 4x4 pictures are stretched over whatever
        // quad shows them.
        ui.picture("white", picfix::solidTga(64, 32, qzk_test::kWhite));
        ui.picture("grey", picfix::solidTga(20, 10, {128, 128, 128, 255}));
        ui.picture("green", picfix::solidTga(4, 4, qzk_test::kGreen));
        ui.picture("blue", picfix::solidTga(4, 4, qzk_test::kBlue));
        ui.picture("cov", picfix::solidTga(4, 4, qzk_test::kRed));
    }
    // Every put, picture and page call must come before this, since the archive is sealed here.
    // The font manager then reads the four table entries from it, with its output captured so that
    // it stays out of the test log.
    void pack() {
        ui.pack();
        qzk_test::captureStdout([&] { XFontManager::instance()->initialize(ui.archive, table.data(), 4); });
    }
    // Packs the archive with the page "p.xml" and loads it.
    void load(const std::string& body) {
        ui.page("p.xml", "<Page>" + body + "</Page>");
        pack();
        // Each load makes a fresh dialog. ASSERT_TRUE here only returns from load(), so a test
        // whose page fails to load goes on with a page that is still set.
        page = std::make_unique<UIDialog>();
        bool ok = false;
        qzk_test::captureStdout([&] { ok = page->Load("p.xml"); });
        ASSERT_TRUE(ok);
    }
    // The page is released first, so its controls give back their pictures before the services
    // registered in SetUp are stopped. The archive is closed last.
    void TearDown() override {
        page.reset();
        life.stopAll();
        ui.close();
    }
    // Every pixel inside [l, r) x [t, b) has the colour of in, every other
    // one that of out (alpha is not compared: blending writes it too).
    static void expectRect(const std::vector<Rgba>& px, int l, int t, int r, int b, Rgba in, Rgba out,
                           const std::string& what) {
        // Walks the whole screen and reports only the first wrong pixel, then returns, so a bad
        // frame gives one failure, not thousands. An empty rectangle such as 0,0,0,0 demands that
        // every pixel has the out colour, which the tests use to check that nothing was drawn.
        for (int y = 0; y < qzk_test::kScreenHeight; ++y)
            for (int x = 0; x < qzk_test::kScreenWidth; ++x) {
                const bool inside = x >= l && x < r && y >= t && y < b;
                const Rgba got = pixelAt(px, x, y), want = inside ? in : out;
                if (got.r != want.r || got.g != want.g || got.b != want.b) {
                    ADD_FAILURE() << what << ": at (" << x << ", " << y << ") " << pixelAt(px, x, y) << ", want "
                                  << (inside ? in : out);
                    return;
                }
            }
    }
    // True as soon as any pixel has a non-zero red, green or blue, which on a black screen means
    // something was drawn.
    static bool lit(const std::vector<Rgba>& px) {
        for (const Rgba& p : px)
            if (p.r != 0 || p.g != 0 || p.b != 0) return true;
        return false;
    }

    pagefix::UIArchiveFixture ui;
    qzk_test::Services life;
    // These own the file and page names whose c_str() pointers the font table holds, so they must
    // live as long as the table.
    std::vector<std::string> files, pages;
    std::vector<FontInitParam> table;
    std::unique_ptr<UIDialog> page;
};

// With Width="0", GetWidth and GetHeight already give the picture's 64x32 after the load. The
// quad, though, keeps the page's 0 by 5 until UpdateRects rebuilds it.
TEST_F(UIPageDrawTest, AnImageOfNoSizeTakesItsPictureSizeAtTheNextUpdateRects) {
    load(R"(<Image Name="i" x="10" y="20" Width="0" Height="5" NormalBackground="white.tga"/>)");
    auto* image = dynamic_cast<UIImage*>(page->GetControl("i"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 64);
    EXPECT_EQ(image->GetHeight(), 32);
    const UIRenderObject& q = image->getRenderObject();
    EXPECT_EQ(q.x1 - q.x0, 0);
    // The quad is in 20.12 fixed point, so the page's height of 5 is stored as 5 << 12.
    EXPECT_EQ(q.y2 - q.y0, 5 << 12);
    // The quad has zero width, so nothing at all is drawn.
    expectRect(screenShot([&] { page->OnRender(0); }), 0, 0, 0, 0, kWhite, kBlack, "before UpdateRects");
    image->UpdateRects();
    // The rebuilt quad spans 10..74 by 20..52, which is x 10 plus 64 and y 20 plus 32 from the
    // picture.
    expectRect(screenShot([&] { page->OnRender(0); }), 10, 20, 74, 52, kWhite, kBlack, "after UpdateRects");
}

// A texture given by a screen replaces the picture: the image holds one more
// reference on it, shows all of it in its quad with the tint it had, and
// gives it back with the next picture.
TEST_F(UIPageDrawTest, AGivenTextureReplacesThePicture) {
    load(R"(<Image Name="i" x="10" y="20" Width="64" Height="32" NormalBackground="white"/>)");
    auto* image = static_cast<UIImage*>(page->GetControl("i"));
    GLTexture* white = image->GetImageData().texture();
    ASSERT_NE(white, nullptr);
    // The test loads this texture itself and holds its one reference, so the image's reference can
    // be counted on top of it.
    GLTexture* green = gxGetTextureManager()->LoadTextureNoExpand(ui.archive, "UITexture/green", nullptr);
    ASSERT_NE(green, nullptr);
    ASSERT_EQ(green->references(), 1);
    const size_t textures = gxGetTextureManager()->count();

    // The captured output is printed only if the texture count check below fails.
    std::string printed = qzk_test::captureStdout([&] { EXPECT_TRUE(image->SetNormalImageTexture(green)); });
    EXPECT_EQ(green->references(), 2);
    // The count falls by one because the white picture, held only by the image, is given back to
    // the manager.
    EXPECT_EQ(gxGetTextureManager()->count(), textures - 1) << "the old picture was given back: " << printed;
    const UIImageData& held = image->GetImageData();
    EXPECT_EQ(held.kind(), UI_IMAGE_TEXTURE);
    EXPECT_EQ(held.texture(), green);
    EXPECT_EQ(held.path(), "");
    // The source rectangle covers the whole 4x4 texture, which is stretched over the 64x32 quad.
    EXPECT_EQ(held.source, (UIRect{0, 0, 4, 4}));
    EXPECT_EQ(image->GetWidth(), 64) << "the control keeps its size";
    expectRect(screenShot([&] { page->OnRender(0); }), 10, 20, 74, 52, qzk_test::kGreen, kBlack, "the given texture");

    // Given again, it takes one more reference and gives the held one back.
    EXPECT_TRUE(image->SetNormalImageTexture(green));
    // The count stays at 2 because the image takes a new reference and gives back the one it held.
    EXPECT_EQ(green->references(), 2);
    // A null texture leaves no picture and gives the held reference back.
    EXPECT_FALSE(image->SetNormalImageTexture(nullptr));
    EXPECT_EQ(green->references(), 1);
    EXPECT_EQ(image->GetImageData().kind(), UI_IMAGE_NONE);
    expectRect(screenShot([&] { page->OnRender(0); }), 0, 0, 0, 0, kWhite, kBlack, "no picture");
    // The reference is taken again so that destroying the page can be seen to give it back.
    EXPECT_TRUE(image->SetNormalImageTexture(green));
    page.reset();
    EXPECT_EQ(green->references(), 1) << "the page's image gave its reference back";
    // Gives back the test's own reference from LoadTextureNoExpand.
    qzk_test::captureStdout([&] { gxGetTextureManager()->ReleaseTexture(green); });
}

// Tints read as 0xAABBGGRR: 0xFF0000FF turns the white picture into red {255, 0, 0}, and
// 0xFF00FF00 into green.
TEST_F(UIPageDrawTest, SetImageWithTheStoredPathOnlyTints) {
    load(R"(<Image Name="i" x="10" y="20" Width="64" Height="32" NormalBackground="white"/>)");
    auto* image = static_cast<UIImage*>(page->GetControl("i"));
    const GLTexture* texture = image->GetImageData().texture();
    const size_t textures = GLTextureManager::instance()->count();
    ASSERT_EQ(image->GetImageData().path(), "UITexture/white");
    // Naming the path already held returns false, since no picture changes, yet the new tint is
    // still applied.
    EXPECT_FALSE(image->SetImage("UITexture/white", nullptr, 0xFF0000FF));
    expectRect(screenShot([&] { page->OnRender(0); }), 10, 20, 74, 52, Rgba{255, 0, 0, 255}, kBlack, "tinted red");
    // The short name finds the picture already loaded: nothing is reloaded.
    EXPECT_TRUE(image->SetImage("white.png", nullptr, 0xFF00FF00));
    EXPECT_EQ(image->GetImageData().texture(), texture);
    EXPECT_EQ(GLTextureManager::instance()->count(), textures);
    expectRect(screenShot([&] { page->OnRender(0); }), 10, 20, 74, 52, Rgba{0, 255, 0, 255}, kBlack, "tinted green");
    // A picture that is not there takes the old one away.
    EXPECT_FALSE(image->SetImage("absent", nullptr, 0xFFFFFFFF));
    expectRect(screenShot([&] { page->OnRender(0); }), 0, 0, 0, 0, kWhite, kBlack, "no picture");
    // A null name also returns false.
    EXPECT_FALSE(image->SetImage(nullptr, nullptr, 0xFFFFFFFF));
}

TEST_F(UIPageDrawTest, AGridBlendsItsBackgroundByItsOpacity) {
    load(R"(<Grid Name="g" x="10" y="20" Width="50" Height="40" BackgroundColor="00000080">
              <TextButton Name="b" Id="0" ParentId="0" x="0" y="0" Width="50" Height="40" Content=""/>
            </Grid>)");
    auto* grid = static_cast<UIContainer*>(page->GetControl("g"));
    // Over white, black at alpha a leaves 255 x (255 - a) / 255 of it.
    auto blended = [](int alpha) {
        // For alpha 0x80, 255.0 * 127 / 255.0 = 127, plus 0.5 gives 127.5, truncated to 127. For
        // alpha 0x40 the result is 191.
        const auto v = static_cast<uint8_t>(255.0 * (255 - alpha) / 255.0 + 0.5);
        return Rgba{v, v, v, 255};
    };
    // The screen is cleared to white. The Grid's child has empty text, so the whole 50x40 area at
    // 10,20 shows only the blend.
    expectRect(screenShot([&] { page->OnRender(0); }, kWhite), 10, 20, 60, 60, blended(0x80), kWhite, "opaque Grid");
    // 2048 is 0.5 in 20.12, so the background's alpha of 0x80 is drawn as 0x40. The opacity takes
    // effect only after ApplyAnimation.
    grid->SetCurFrameOpacity(Fixed::fromRaw(2048));
    grid->ApplyAnimation();
    expectRect(screenShot([&] { page->OnRender(0); }, kWhite), 10, 20, 60, 60, blended(0x40), kWhite, "half opacity");
    // A transparent background fills nothing.
    grid->SetBackgroundColor(0x00000000);
    expectRect(screenShot([&] { page->OnRender(0); }, kWhite), 0, 0, 0, 0, kBlack, kWhite, "transparent");
    // 0x80000000 is the page's "00000080" again in 0xAABBGGRR form, and the opacity is set back to
    // 1.
    grid->SetBackgroundColor(0x80000000);
    grid->SetCurFrameOpacity(Fixed(1));

    pagefix::RecordingHandler handler;
    page->SetCallback(&handler, nullptr);
    // The point 30,30 is inside both the Grid (10..60 by 20..60) and its button, so the handler
    // records exactly one value.
    page->MsgProc(UIMessage{UIMSG_TOUCH_DOWN, 30, 30, 0});
    EXPECT_EQ(handler.take(), std::vector<unsigned>{2049});
    // Moved off the screen: nothing drawn, no touches for the children.
    grid->SetCurFrameOffsetX(400);
    grid->ApplyAnimation();
    expectRect(screenShot([&] { page->OnRender(0); }, kWhite), 0, 0, 0, 0, kBlack, kWhite, "off screen");
    // Drawing the whole page with the third argument set still draws nothing for the moved Grid.
    expectRect(screenShot([&] { page->Render(0, 1, 1); }, kWhite), 0, 0, 0, 0, kBlack, kWhite, "off screen, draw all");
    page->MsgProc(UIMessage{UIMSG_TOUCH_DOWN, 30, 30, 0});
    // 430,30 is where the moved Grid's button would now sit, yet it gets no touch either.
    page->MsgProc(UIMessage{UIMSG_TOUCH_DOWN, 430, 30, 0});
    EXPECT_TRUE(handler.take().empty());
}

TEST_F(UIPageDrawTest, AGridPlacesAndHitsItsChildrenByItsOwnPosition) {
    load(R"(<Label Name="first" Id="0" Content=""/>
            <Grid Name="g" Id="1" x="100" y="50" Width="100" Height="100">
              <ImageButton Name="b" Id="0" ParentId="0" x="10" y="20" Width="20" Height="10" Content=""
                           NormalBackground="grey" FocusBackground="" SelectedBackground=""/>
            </Grid>)");
    // The file's ParentId names the label; the button still sits in the Grid.
    expectRect(screenShot([&] { page->OnRender(0); }), 110, 70, 130, 80, Rgba{128, 128, 128, 255}, kBlack, "child");
    pagefix::RecordingHandler handler;
    page->SetCallback(&handler, nullptr);
    // 15,25 lies inside the child's own coordinates taken as screen ones, so a miss here shows
    // that hits are tested against the Grid-shifted position.
    page->MsgProc(UIMessage{UIMSG_TOUCH_DOWN, 15, 25, 0});
    EXPECT_TRUE(handler.take().empty());
    page->MsgProc(UIMessage{UIMSG_TOUCH_DOWN, 115, 75, 0});
    EXPECT_EQ(handler.take(), std::vector<unsigned>{2049});
}

// The focus and selected pictures are empty, so only the normal picture is loaded and only
// BIT_NORMAL is set.
constexpr const char* kGreyButton =
    R"(<ImageButton Name="b" x="10" y="10" Width="20" Height="10" Content="" NormalBackground="grey"
                    FocusBackground="" SelectedBackground=""/>)";

TEST_F(UIPageDrawTest, ANormalPictureAloneShowsInEveryStateShiftedWhenFocusedOrPressed) {
    load(kGreyButton);
    auto* b = static_cast<UIImageButton*>(page->GetControl("b"));
    EXPECT_EQ(b->GetPictureFlags(), UIImageButton::BIT_NORMAL);
    const Rgba grey{128, 128, 128, 255};
    const struct {
        int state, dx, dy;
    } cases[] = {{UI_STATE_NORMAL, 0, 0}, {UI_STATE_DISABLED, 0, 0}, {UI_STATE_FOCUS, 1, 2}, {UI_STATE_PRESSED, 1, 4}};
    for (const auto& k : cases) {
        b->setState(k.state);
        expectRect(screenShot([&] { page->OnRender(0); }), 10 + k.dx, 10 + k.dy, 30 + k.dx, 20 + k.dy, grey, kBlack,
                   "state " + std::to_string(k.state));
    }
    // With fall-down off, the pressed picture stays at 10,10.
    b->DisableFallDown();
    b->setState(UI_STATE_PRESSED);
    expectRect(screenShot([&] { page->OnRender(0); }), 10, 10, 30, 20, grey, kBlack, "no fall-down");
}

TEST_F(UIPageDrawTest, HighlightAddsOnlyInFocusAndPressedStates) {
    load(kGreyButton);
    auto* b = static_cast<UIImageButton*>(page->GetControl("b"));
    const Rgba grey{128, 128, 128, 255};
    // Fall-down is turned off so every state can be checked against the same 10..30 by 10..20
    // rectangle.
    b->DisableFallDown();
    b->setState(UI_STATE_FOCUS);
    expectRect(screenShot([&] { page->OnRender(0); }), 10, 10, 30, 20, grey, kBlack, "focus, no highlight");
    b->HighLight();
    const struct {
        int state;
        Rgba colour;
    } cases[] = {{UI_STATE_NORMAL, grey}, {UI_STATE_FOCUS, kWhite}, {UI_STATE_PRESSED, kWhite}, {UI_STATE_NORMAL, grey}};
    for (const auto& k : cases) {
        b->setState(k.state);
        expectRect(screenShot([&] { page->OnRender(0); }), 10, 10, 30, 20, k.colour, kBlack,
                   "highlight, state " + std::to_string(k.state));
        GLint mode = 0;
        // Whatever mode the highlight draws with, the texture environment must be back to
        // GL_MODULATE after each frame.
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(mode, GL_MODULATE);
    }
}

TEST_F(UIPageDrawTest, StatePicturesReplaceTheNormalOne) {
    load(R"(<ImageButton Name="b" x="10" y="10" Width="20" Height="10" Content="" NormalBackground="grey"
                         FocusBackground="green" SelectedBackground="blue.tga"/>)");
    auto* b = static_cast<UIImageButton*>(page->GetControl("b"));
    b->DisableFallDown();
    // 7 means all three pictures (normal, focus and selected) were found.
    EXPECT_EQ(b->GetPictureFlags(), 7);
    const struct {
        int state;
        Rgba colour;
    } cases[] = {{UI_STATE_NORMAL, {128, 128, 128, 255}}, {UI_STATE_FOCUS, {0, 255, 0, 255}},
                 {UI_STATE_PRESSED, {0, 0, 255, 255}}, {UI_STATE_DISABLED, {128, 128, 128, 255}}};
    for (const auto& k : cases) {
        b->setState(k.state);
        // The picture drawn is slot 1 for focus, slot 2 for pressed, and slot 0, the normal one,
        // for every other state, including disabled.
        EXPECT_EQ(b->GetRenderImageData(), &b->GetImageData(k.state == UI_STATE_FOCUS     ? 1
                                                             : k.state == UI_STATE_PRESSED ? 2
                                                                                           : 0));
        expectRect(screenShot([&] { page->OnRender(0); }), 10, 10, 30, 20, k.colour, kBlack,
                   "state " + std::to_string(k.state));
    }
    b->SetNormalColor(0xFF0000FF);  // greyed-out answers are tinted this way
    b->setState(UI_STATE_NORMAL);
    // The red-only tint multiplies the 128 grey into {128, 0, 0}.
    expectRect(screenShot([&] { page->OnRender(0); }), 10, 10, 30, 20, Rgba{128, 0, 0, 255}, kBlack, "tinted");
    // Releasing every picture clears all the flags, and nothing is drawn.
    b->ReleaseImageData();
    EXPECT_EQ(b->GetPictureFlags(), 0);
    expectRect(screenShot([&] { page->OnRender(0); }), 0, 0, 0, 0, kWhite, kBlack, "released");
}

TEST_F(UIPageDrawTest, PictureNamesAreCutAtTheFirstDotAndCoversAtTheLast) {
    load(R"(<ImageButton Name="b" x="10" y="10" Width="20" Height="10" Content="" NormalBackground="green.x.y"
                         CoverImageName="cov.x.y" FocusBackground="" SelectedBackground=""/>
            <Image Name="i" x="100" y="100" Width="8" Height="8" NormalBackground="blue.a.b" CoverImageName="UITexture/cov.x.tga"/>)");
    auto* b = static_cast<UIImageButton*>(page->GetControl("b"));
    // The button's background name is cut at its first dot, so "green.x.y" becomes green. The
    // image below cuts "blue.a.b" at its last dot instead.
    EXPECT_EQ(b->GetImageData(0).path(), "UITexture/green");
    // The cover keeps the name exactly as given, while its path drops everything after the last
    // dot. A name that already has a directory, like the image's cover, gets no "UITexture/"
    // prefix.
    EXPECT_EQ(b->GetMaskImageName(), "cov.x.y");
    EXPECT_EQ(b->GetMaskImageData().path(), "UITexture/cov.x");
    auto* i = static_cast<UIImage*>(page->GetControl("i"));
    EXPECT_EQ(i->GetImageData().path(), "UITexture/blue.a");
    EXPECT_EQ(i->GetMaskImageName(), "UITexture/cov.x.tga");
    EXPECT_EQ(i->GetMaskImageData().path(), "UITexture/cov.x");
    // A focus picture that is not found leaves only the normal bit set.
    EXPECT_FALSE(b->SetFocusImage("absent.green", nullptr, 0xFFFFFFFF));
    EXPECT_EQ(b->GetPictureFlags(), UIImageButton::BIT_NORMAL);
    // A cover that is not found leaves the old cover name in place.
    b->SetMaskImage("nothing.here");
    EXPECT_EQ(b->GetMaskImageName(), "cov.x.y");
    // Hiding one control keeps the other's rectangle the only lit area. Each rectangle shows its
    // picture's colour, not the red of its cover.
    i->setState(UI_STATE_HIDDEN);
    expectRect(screenShot([&] { page->OnRender(0); }), 10, 10, 30, 20, Rgba{0, 255, 0, 255}, kBlack,
               "button through its cover");
    i->setState(UI_STATE_NORMAL);
    b->setState(UI_STATE_HIDDEN);
    expectRect(screenShot([&] { page->OnRender(0); }), 100, 100, 108, 108, Rgba{0, 0, 255, 255}, kBlack,
               "picture through its cover");
}

TEST_F(UIPageDrawTest, APressedPictureButtonDrawsItsTextAtFullOpacity) {
    load(R"(<ImageButton Name="b" x="20" y="30" Width="100" Height="40" Content="AB" NormalBackground=""
                         FocusBackground="" SelectedBackground="" TextFormat="E_LEFT"/>)");
    auto* b = static_cast<UIImageButton*>(page->GetControl("b"));
    // The text rectangle is the control's full 100x40 area, in the control's own coordinates.
    EXPECT_EQ(b->GetFontRenderRect(), (UIRect{0, 0, 100, 40}));
    // Sets the state and the opacity, applies them, and returns a frame of the page.
    auto drawAt = [&](int state, int opacity) {
        b->setState(state);
        b->SetCurFrameOpacity(Fixed::fromRaw(opacity));
        b->ApplyAnimation();
        return screenShot([&] { page->OnRender(0); });
    };
    const std::vector<Rgba> pressedFull = drawAt(UI_STATE_PRESSED, 4096);
    EXPECT_TRUE(lit(pressedFull));
    // 1024 is 0.25 in 20.12. Pressed text looks the same at a quarter opacity as at full opacity,
    // while normal text changes.
    EXPECT_EQ(drawAt(UI_STATE_PRESSED, 1024), pressedFull);
    const std::vector<Rgba> normalFull = drawAt(UI_STATE_NORMAL, 4096);
    EXPECT_TRUE(lit(normalFull));
    EXPECT_NE(drawAt(UI_STATE_NORMAL, 1024), normalFull);
    EXPECT_NE(normalFull, pressedFull);  // pressed text falls 1 right and 2 down
}

TEST_F(UIPageDrawTest, DrawingInTwoRangesEqualsTheWholePage) {
    load(R"(<Image Name="i" x="5" y="5" Width="100" Height="60" NormalBackground="white"/>
            <Grid Name="g" x="40" y="30" Width="80" Height="50" BackgroundColor="0000FF80">
              <ImageButton Name="gb" Id="0" ParentId="0" x="5" y="5" Width="20" Height="10" Content="x"
                           NormalBackground="green" FocusBackground="" SelectedBackground=""/>
            </Grid>
            <Label Name="l" x="50" y="40" Width="100" Height="20" Content="AB" NormalColor="FF8000FF"/>
            <ImageButton Name="b" x="60" y="45" Width="20" Height="10" Content="" NormalBackground="grey"
                         FocusBackground="" SelectedBackground=""/>
            <Label Name="off" x="400" y="40" Width="100" Height="20" Content="AB"/>)");
    // Five top-level controls: the image, the Grid, two labels and the button. The Grid's child is
    // not counted.
    const int n = page->GetControlNums();
    ASSERT_EQ(n, 5);
    const std::vector<Rgba> whole = screenShot([&] { page->OnRender(0); });
    EXPECT_TRUE(lit(whole));
    // Render(a, b, 0) draws controls a up to b. Every split from 0 to n, including the empty
    // halves at k = 0 and k = n, must give the same frame as the whole page.
    for (int k = 0; k <= n; ++k) {
        const std::vector<Rgba> split = screenShot([&] {
            page->Render(0, k, 0);
            page->Render(k, n, 0);
        });
        EXPECT_EQ(split, whole) << "split at " << k;
    }
    // Ranges past the page draw what exists; empty ranges draw nothing.
    EXPECT_EQ(screenShot([&] { page->Render(-3, 99, 0); }), whole);
    // A reversed range draws the same frame as drawing nothing at all.
    EXPECT_EQ(screenShot([&] { page->Render(3, 1, 0); }), screenShot([] {}));
    EXPECT_EQ(screenShot([&] { page->Render(99, 120, 0); }), screenShot([] {}));
    // Drawing ranges with a third argument of 0 leaves the page's draw-all setting at 0.
    EXPECT_EQ(page->GetDrawAll(), 0);
}

TEST_F(UIPageDrawTest, TouchesOnZeroSizeAndBrokenControlsDoNothing) {
    // The page holds zero-size controls, a ParentId of -7, navigation ids that point at 99 or back
    // at the control itself, and a picture that is not there.
    load(R"(<TextButton Name="z" Id="0" x="10" y="10" Width="0" Height="0" Content="" NavRightSubID="0"/>
            <Grid Name="g" Id="1" Width="0" Height="0">
              <TextButton Name="c" Id="0" ParentId="-7" Width="0" Height="0" Content="" NavLeftParentID="1" NavLeftSubID="0"
                          NavRightParentID="99" NavRightSubID="99" NavUpParentID="0" NavUpSubID="0"/>
            </Grid>
            <Image Name="i" Width="0" Height="0" NormalBackground="absent"/>)");
    pagefix::RecordingHandler handler;
    page->SetCallback(&handler, nullptr);
    for (int kind : {UIMSG_TOUCH_DOWN, UIMSG_TOUCH_UP, UIMSG_DRAG})
        for (UIPoint p : {UIPoint{10, 10}, UIPoint{0, 0}, UIPoint{INT32_MIN, INT32_MAX}}) page->MsgProc(UIMessage{kind, p.x, p.y, 0});
    EXPECT_TRUE(handler.take().empty());
    for (const char* name : {"z", "c"}) {
        ASSERT_TRUE(page->RequestFocus(page->GetControl(name))) << name;
        // Both zero-size controls take focus and then get each of these key codes. The test only
        // requires that nothing fails.
        for (int code : {1, 2, 4, 8}) page->MsgProc(UIMessage{UIMSG_KEY_DOWN, 0, 0, code});
    }
    // The page must still update and draw after those messages.
    page->OnUpdate(Fixed(0.1f));
    screenShot([&] { page->OnRender(0); });
}

}  // namespace
