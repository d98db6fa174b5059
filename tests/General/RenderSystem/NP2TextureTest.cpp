// Tiled pictures: the names of the layout and tiles, refused layouts, where
// a tile lands in a GUI quad, and pictures written by the tile writer drawn
// back by readback, with holes for missing tiles and at a depth.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Draw2D/NP2Texture.h"
#include "General/RenderSystem/Draw2D/RenderQuad.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "tests/General/RenderSystem/RenderTestValues.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using qzk_test::Rgba;

namespace {

using qzk_test::kBlack;

using rendertest::px;

using UIRenderObject = RenderQuad;

// Corners 0 and 1 are the top edge, left then right, and corners 2 and 3 are the bottom edge, all
// converted to fixed point through px.
UIRenderObject quad(int l, int t, int r, int b) {
    UIRenderObject q;
    q.x0 = px(l).raw(), q.y0 = px(t).raw();
    q.x1 = px(r).raw(), q.y1 = px(t).raw();
    q.x2 = px(l).raw(), q.y2 = px(b).raw();
    q.x3 = px(r).raw(), q.y3 = px(b).raw();
    return q;
}

// A header of four 32-bit words (magic, width, height, count) followed by `rects` rectangles of
// 0,0,16,16. Because the rectangle count is separate from the counted value, a mismatch can be
// built on purpose.
std::string layoutBytes(uint32_t magic, int32_t w, int32_t h, int32_t count, int32_t rects) {
    std::string s;
    for (int32_t v : {static_cast<int32_t>(magic), w, h, count}) spritefix::put32(s, static_cast<uint32_t>(v));
    for (int32_t i = 0; i < rects; ++i)
        for (int32_t v : {0, 0, 16, 16}) spritefix::put32(s, static_cast<uint32_t>(v));
    return s;
}

// A picture whose every pixel has its own colour.
Rgba pixelColour(unsigned x, unsigned y) {
    // For pictures up to 60 wide and 44 tall, x*4 and y*5 each fit in a byte and differ for every
    // pixel. Any texel drawn in the wrong place therefore changes colour.
    return {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(128 + (x ^ y)), 255};
}

}  // namespace

// The layout goes in a folder "NP2T_" + stem placed beside the picture, and tiles are named stem +
// "_Tile" + two digits with no extension. "b.np2t.udi" still yields stem b, so ".np2t" is not
// doubled.
TEST(NP2TextureNames, LayoutAndTilesLieInTheTileFolder) {
    struct Case {
        const char* name;
        const char* layout;
        const char* tile1;
    };
    const Case cases[] = {
        {"Page/Menu/Back.udi", "Page/Menu/NP2T_Back/Back.np2t", "Page/Menu/NP2T_Back/Back_Tile01"},
        {"Page/Menu/Back", "Page/Menu/NP2T_Back/Back.np2t", "Page/Menu/NP2T_Back/Back_Tile01"},
        {"a/b.np2t.udi", "a/NP2T_b/b.np2t", "a/NP2T_b/b_Tile01"},
        {"Logo.tga", "NP2T_Logo/Logo.np2t", "NP2T_Logo/Logo_Tile01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        char out[NP2Texture::kNameSize];
        ASSERT_TRUE(NP2Texture::layoutName(k.name, out));
        EXPECT_STREQ(out, k.layout);
        ASSERT_TRUE(NP2Texture::tileName(k.name, 1, out));
        EXPECT_STREQ(out, k.tile1);
    }
    char out[NP2Texture::kNameSize];
    const std::string longest = std::string(250, 'x');  // "NP2T_" + 250 + "/" + 250 + ".np2t" does not fit
    EXPECT_FALSE(NP2Texture::layoutName(longest.c_str(), out));
    EXPECT_FALSE(NP2Texture::layoutName(("d/" + std::string(300, 'y')).c_str(), out));
    // 5 + 120 + 1 + 120 + 5 = 251 characters fits, while the 250- and 300-character stems are
    // refused.
    EXPECT_TRUE(NP2Texture::layoutName(std::string(120, 'z').c_str(), out));
}

// Up to nine tiles are accepted, and zero tiles is also valid. Any refusal leaves tileCount at 0,
// so a half-parsed layout keeps no tiles.
TEST(NP2TextureLayout, BadLayoutsAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int count;
    };
    const Case cases[] = {
        {"nine tiles", layoutBytes(NP2Texture::kMagic, 64, 32, 9, 9), true, 9},
        {"no tile", layoutBytes(NP2Texture::kMagic, 64, 32, 0, 0), true, 0},
        {"ten tiles", layoutBytes(NP2Texture::kMagic, 64, 32, 10, 10), false, 0},
        {"a negative count", layoutBytes(NP2Texture::kMagic, 64, 32, -1, 0), false, 0},
        {"another magic", layoutBytes(0x54325048, 64, 32, 1, 1), false, 0},
        {"width 0", layoutBytes(NP2Texture::kMagic, 0, 32, 1, 1), false, 0},
        {"height 0", layoutBytes(NP2Texture::kMagic, 64, 0, 1, 1), false, 0},
        {"fewer rectangles than counted", layoutBytes(NP2Texture::kMagic, 64, 32, 2, 1), false, 0},
        {"a cut header", layoutBytes(NP2Texture::kMagic, 64, 32, 1, 1).substr(0, 10), false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        NP2Texture t;
        EXPECT_EQ(t.parseLayout(reinterpret_cast<const unsigned char*>(k.bytes.data()), k.bytes.size()), k.ok);
        EXPECT_EQ(t.tileCount(), k.count);
    }
}

// placeTile maps the tile's fraction of the picture onto the quad. Its corners come back as
// top-left, bottom-left, bottom-right, top-right, which is a different order from the quad's own
// corners.
TEST(NP2TexturePlacement, TilesLandWhereTheirFractionsSay) {
    struct Case {
        const char* what;
        int width, height;
        NP2Texture::TileRect tile;
        UIRenderObject quad;
        int32_t corners[4][2];
    };
    const Case cases[] = {
        {"half of a picture", 384, 256, {192, 0, 192, 256}, quad(0, 0, 96, 64),
         {{px(48).raw(), 0}, {px(48).raw(), px(64).raw()}, {px(96).raw(), px(64).raw()}, {px(96).raw(), 0}}},
        {"truncated fractions", 480, 272, {256, 0, 224, 256}, quad(0, 0, 240, 136),
         {{524160, 0}, {524160, 524280}, {982800, 524280}, {982800, 0}}},
        {"a quad of zero width", 64, 64, {32, 32, 32, 32}, quad(10, 0, 10, 64),
         {{px(10).raw(), px(32).raw()}, {px(10).raw(), px(64).raw()}, {px(10).raw(), px(64).raw()},
          {px(10).raw(), px(32).raw()}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const NP2Texture::TileCorners c = NP2Texture::placeTile(k.quad, k.width, k.height, k.tile);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(c.p[i][0].raw(), k.corners[i][0]) << "corner " << i;
            EXPECT_EQ(c.p[i][1].raw(), k.corners[i][1]) << "corner " << i;
        }
    }
    // A quad turned by 90 degrees: the picture's x runs down the screen.
    UIRenderObject turned;
    turned.x0 = px(100).raw(), turned.y0 = px(0).raw();
    turned.x1 = px(100).raw(), turned.y1 = px(64).raw();
    turned.x2 = px(68).raw(), turned.y2 = px(0).raw();
    const NP2Texture::TileCorners c = NP2Texture::placeTile(turned, 64, 32, {32, 0, 32, 32});
    EXPECT_EQ(c.p[0][0].raw(), px(100).raw());
    EXPECT_EQ(c.p[0][1].raw(), px(32).raw());
    EXPECT_EQ(c.p[2][0].raw(), px(68).raw());
    EXPECT_EQ(c.p[2][1].raw(), px(64).raw());
}

namespace {

// SetUp writes a 60x40 PNG of unique pixels. The tile writer then splits it under root as
// Page/Menu/Back.udi, which every draw test loads.
class NP2TextureDrawTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Made by the first picture loaded and drawn.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedModel2DRender>();
        std::vector<uint8_t> rgba;
        for (unsigned y = 0; y < kH; ++y)
            for (unsigned x = 0; x < kW; ++x) {
                const Rgba c = pixelColour(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        const std::string png = (folder.path() / "pic.png").string();
        ASSERT_TRUE(spritefix::writePng(png, kW, kH, rgba));
        root = folder.path() / "ui";
        ASSERT_EQ(qzk_test::runTool("qzk_np2t", qzk_test::shellQuote(png) + " " + qzk_test::shellQuote(root.string()) +
                                                    " Page/Menu/Back.udi"),
                  0);
    }
    void TearDown() override {
        life.stopAll();
        if (archive != nullptr) waf_archive_close(archive);
    }
    std::string path(const std::string& name) { return (root / name).string(); }
    // The drawn block equals the picture, pixel for pixel, except in holes.
    void expectPicture(int left, int top, const NP2Texture& t, int hole = -1) {
        // Mismatches are counted rather than asserted one by one, so a wrong picture fails once.
        // Pixels inside the hole tile's rectangle must stay the cleared black.
        std::vector<Rgba> got = qzk_test::readRegion(left, top, kW, kH);
        int wrong = 0;
        for (unsigned y = 0; y < kH; ++y)
            for (unsigned x = 0; x < kW; ++x) {
                bool inHole = false;
                if (hole >= 0) {
                    const NP2Texture::TileRect& r = t.tileRect(hole);
                    inHole = int(x) >= r.x && int(x) < r.x + r.w && int(y) >= r.y && int(y) < r.y + r.h;
                }
                const Rgba want = inHole ? kBlack : pixelColour(x, y);
                wrong += !(got[y * kW + x] == want);
            }
        EXPECT_EQ(wrong, 0);
    }

    // 60 = 32 + 16 + 12 across, 40 = 32 + 8 down: six tiles, one stretched.
    static constexpr unsigned kW = 60, kH = 40;
    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::filesystem::path root;
    waf_archive* archive = nullptr;
};

}  // namespace

TEST_F(NP2TextureDrawTest, TheWrittenPictureDrawsBackPixelForPixel) {
    EXPECT_TRUE(std::filesystem::exists(root / "Page/Menu/NP2T_Back/Back.np2t"));
    // Tile05 exists, showing six tiles numbered from 00.
    EXPECT_TRUE(std::filesystem::exists(root / "Page/Menu/NP2T_Back/Back_Tile05.udi"));
    ASSERT_EQ(qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote((folder.path() / "ui.waf").string()) + " " +
                                               qzk_test::shellQuote(root.string())),
              0);
    archive = waf_archive_open((folder.path() / "ui.waf").c_str(), 0);
    ASSERT_NE(archive, nullptr);
    NP2Texture t;
    ASSERT_TRUE(t.load(archive, "Page/Menu/Back.udi"));
    EXPECT_EQ(t.width(), 60);
    EXPECT_EQ(t.height(), 40);
    ASSERT_EQ(t.tileCount(), 6);
    // The third tile of the top row is the 12-wide remainder after 32 + 16.
    EXPECT_EQ(t.tileRect(2).w, 12);
    for (int i = 0; i < 6; ++i) EXPECT_NE(t.tile(i), nullptr) << i;
    qzk_test::clearScreen(kBlack);
    // The quad is the picture's own 60x40 size, so every texel lands on one screen pixel.
    t.drawRect(quad(10, 20, 70, 60));
    expectPicture(10, 20, t);
    qzk_test::clearScreen(kBlack);
    t.draw(100, 50);
    expectPicture(100, 50, t);
    NP2Texture missing;
    // No layout exists for that name, so the load fails.
    EXPECT_FALSE(missing.load(archive, "Page/Menu/Front.udi"));
}

TEST_F(NP2TextureDrawTest, AMissingTileLeavesAHole) {
    std::filesystem::remove(root / "Page/Menu/NP2T_Back/Back_Tile01.udi");
    NP2Texture t;
    // The load still succeeds with one tile file missing; only that tile is null.
    ASSERT_TRUE(t.load(path("Page/Menu/Back.udi").c_str()));
    EXPECT_EQ(t.tile(1), nullptr);
    qzk_test::clearScreen(kBlack);
    t.drawRect(quad(10, 20, 70, 60));
    expectPicture(10, 20, t, 1);
    t.release();
    EXPECT_EQ(t.tileCount(), 0);
    // A zero count means release gave back the reference of every loaded tile.
    EXPECT_EQ(GLTextureManager::instance()->count(), 0u);
}

TEST_F(NP2TextureDrawTest, ADepthMaskHidesALaterQuad) {
    NP2Texture t;
    ASSERT_TRUE(t.load(path("Page/Menu/Back").c_str()));
    qzk_test::clearScreen(kBlack);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // With colour writes off, this draw fills only the depth buffer over 10..70 by 20..60.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    t.drawRectWithDepth(quad(10, 20, 70, 60), Fixed::fromRaw(2048));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    EXPECT_EQ(qzk_test::readPixel(40, 40), kBlack) << "the mask writes depth only";
    // The picture drawn at depth 0 over the masked block and beside it.
    t.drawRect(quad(40, 20, 100, 60));
    glDisable(GL_DEPTH_TEST);
    // (45,30) and the mask's last pixel (69,59) fail GL_LESS against the masked depth and stay
    // black.
    EXPECT_EQ(qzk_test::readPixel(45, 30), kBlack) << "behind the mask";
    EXPECT_EQ(qzk_test::readPixel(69, 59), kBlack);
    // Screen (75,30) in a quad starting at (40,20) shows picture pixel (35,10).
    EXPECT_EQ(qzk_test::readPixel(75, 30), pixelColour(35, 10)) << "beside the mask";
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Nine is the largest count the layout accepts, and the name "Nine" puts the tile folder directly
// under root.
TEST_F(NP2TextureDrawTest, NineTilesAllLoadAndAPictureAtTheRootDrawsBack) {
    // 60 x 44: 32 + 16 + 12 across, 32 + 8 + 4 down.
    std::vector<uint8_t> rgba;
    for (unsigned y = 0; y < 44; ++y)
        for (unsigned x = 0; x < 60; ++x) {
            const Rgba c = pixelColour(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    const std::string png = (folder.path() / "nine.png").string();
    ASSERT_TRUE(spritefix::writePng(png, 60, 44, rgba));
    ASSERT_EQ(qzk_test::runTool("qzk_np2t", qzk_test::shellQuote(png) + " " + qzk_test::shellQuote(root.string()) +
                                                " Nine"),
              0);
    NP2Texture t;
    ASSERT_TRUE(t.load(path("Nine").c_str()));
    ASSERT_EQ(t.tileCount(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_NE(t.tile(i), nullptr) << i;
    qzk_test::clearScreen(kBlack);
    t.drawRect(quad(200, 100, 260, 144));
    std::vector<Rgba> got = qzk_test::readRegion(200, 100, 60, 44);
    int wrong = 0;
    for (unsigned y = 0; y < 44; ++y)
        for (unsigned x = 0; x < 60; ++x) wrong += !(got[y * 60 + x] == pixelColour(x, y));
    EXPECT_EQ(wrong, 0);
}

TEST_F(NP2TextureDrawTest, AHalfWideTileFillsTheRightHalfOfTheQuad) {
    // A 384 x 256 picture of two 192 x 256 tiles, each a solid 4 x 4 texture.
    const std::filesystem::path dir = root / "Half" / "NP2T_Pic";
    std::string layout;
    // Two rectangles, {0,0,192,256} and {192,0,192,256}, splitting the picture into halves.
    for (uint32_t v : {NP2Texture::kMagic, 384u, 256u, 2u, 0u, 0u, 192u, 256u, 192u, 0u, 192u, 256u})
        spritefix::put32(layout, v);
    ASSERT_TRUE(qzk_test::writeFile(dir / "Pic.np2t", layout));
    const uint8_t colours[2][4] = {{0, 0, 255, 255}, {0, 255, 0, 255}};  // B, G, R, A: red, then green
    for (int t = 0; t < 2; ++t) {
        std::string texels;
        for (int i = 0; i < 16; ++i)
            for (uint8_t c : colours[t]) spritefix::put8(texels, c);
        // Tiles are named Pic_Tile00 and Pic_Tile01, and the picture is asked for as Pic.bmp, so
        // the requested extension plays no part in finding them.
        ASSERT_TRUE(qzk_test::writeFile(dir / ("Pic_Tile0" + std::to_string(t) + ".tga"),
                                        picfix::tgaFile(2, 4, 4, 32, 0x28, texels)));
    }
    NP2Texture t;
    ASSERT_TRUE(t.load(path("Half/Pic.bmp").c_str()));
    qzk_test::clearScreen(kBlack);
    // A 96x64 quad takes the left tile on x 0..47 and the right tile on 48..95. Column 96 and row
    // 64 lie outside and stay black.
    t.drawRect(quad(0, 0, 96, 64));
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(qzk_test::readPixel(0, 0), red);
    EXPECT_EQ(qzk_test::readPixel(47, 63), red);
    EXPECT_EQ(qzk_test::readPixel(48, 0), green);
    EXPECT_EQ(qzk_test::readPixel(95, 63), green);
    EXPECT_EQ(qzk_test::readPixel(96, 10), kBlack);
    EXPECT_EQ(qzk_test::readPixel(50, 64), kBlack);
}
