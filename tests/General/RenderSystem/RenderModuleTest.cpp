// The render singletons' start-up and shut-down, the particle renderer's
// buffers, and the game's 29 fonts written by the font writer from a
// TrueType font: loaded from one archive, drawn, and given back at the end.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/RenderSystem/Particle/ParticleRender.h"
#include "General/RenderSystem/RenderModule.h"
#include "ZogKart/GameProcess/GameFontTable.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/GameFontArchive.h"
#include "tests/Support/TestSupport.h"

using qzk_test::Rgba;

namespace {

class RenderModuleTest : public qzk_test::GLContextTest {
protected:
    // Every module is released after each test, so the next test starts with none of the
    // singletons.
    void TearDown() override { ReleaseAllRenderModule(); }

    static bool allExist() {
        return GLTextureManager::exists() && AnimatedModel2DRender::exists() && AnimatedSpriteDataManager::exists() &&
               XFontManager::exists() && TPS::ParticleRender::exists();
    }
    // Binds the buffer, reads GL_BUFFER_SIZE in bytes and unbinds again, so no binding leaks into
    // later draws; -1 remains if GL writes nothing.
    static GLint bufferSize(GLuint buffer, GLenum target) {
        GLint size = -1;
        glBindBuffer(target, buffer);
        glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
        glBindBuffer(target, 0);
        return size;
    }
};

}  // namespace

TEST_F(RenderModuleTest, StartUpCreatesOnlyWhatIsMissingAndShutDownDeletesEverything) {
    // Creates the texture manager before start-up, to show that LoadAllRenderModule keeps an
    // instance that already exists.
    GLTextureManager* early = GLTextureManager::instance();
    LoadAllRenderModule();
    ASSERT_TRUE(allExist());
    EXPECT_EQ(GLTextureManager::instance(), early) << "an existing module is left alone";
    AnimatedModel2DRender* batch = AnimatedModel2DRender::instance();
    XFontManager* fonts = XFontManager::instance();
    TPS::ParticleRender* particles = TPS::ParticleRender::instance();
    // A second start-up must change none of the instances.
    LoadAllRenderModule();
    EXPECT_EQ(AnimatedModel2DRender::instance(), batch);
    EXPECT_EQ(XFontManager::instance(), fonts);
    EXPECT_EQ(TPS::ParticleRender::instance(), particles);
    // The buffer name is taken while the renderer still exists, so its deletion can be checked
    // after release.
    const GLuint buffer = particles->positionBuffer();
    ASSERT_TRUE(glIsBuffer(buffer));
    ReleaseAllRenderModule();
    EXPECT_FALSE(GLTextureManager::exists());
    EXPECT_FALSE(AnimatedModel2DRender::exists());
    EXPECT_FALSE(AnimatedSpriteDataManager::exists());
    EXPECT_FALSE(XFontManager::exists());
    EXPECT_FALSE(TPS::ParticleRender::exists());
    EXPECT_FALSE(glIsBuffer(buffer)) << "the particle buffers go with their renderer";
    // Only the font manager exists here; release must still clear it.
    XFontManager::instance();
    ReleaseAllRenderModule();
    EXPECT_FALSE(XFontManager::exists()) << "a partial set is released too";
}

TEST_F(RenderModuleTest, TheParticleRendererReservesBuffersFor256Particles) {
    LoadAllRenderModule();
    TPS::ParticleRender* p = TPS::ParticleRender::instance();
    EXPECT_EQ(p->capacity(), 256u);
    // 256 particles with four corners each. Positions and texture coordinates take two GLfixed per
    // corner (256 * 4 * 2 * 4 = 8192 bytes) and colours take four (16384). Indices take six 16-bit
    // values per quad (256 * 6 * 2 = 3072).
    EXPECT_EQ(bufferSize(p->positionBuffer(), GL_ARRAY_BUFFER), 8192);
    EXPECT_EQ(bufferSize(p->texCoordBuffer(), GL_ARRAY_BUFFER), 8192);
    EXPECT_EQ(bufferSize(p->colorBuffer(), GL_ARRAY_BUFFER), 16384);
    EXPECT_EQ(bufferSize(p->indexBuffer(), GL_ELEMENT_ARRAY_BUFFER), 3072);
    // Start-up alone sets no texture.
    EXPECT_EQ(p->texture(), 0u);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderModuleTest, ASmallParticleCountGetsIndicesForTheWholeRaisedCapacity) {
    TPS::ParticleRender* p = TPS::ParticleRender::instance();
    // Asking for 100 particles raises the capacity to 128, and the index buffer covers all 128
    // quads at 12 bytes each.
    ASSERT_TRUE(p->initialize(100));
    EXPECT_EQ(p->capacity(), 128u);
    ASSERT_EQ(bufferSize(p->indexBuffer(), GL_ELEMENT_ARRAY_BUFFER), 128 * 12);
    // Draw 128 one-pixel-high quads through the index list: quad q covers row q.
    std::vector<GLfixed> xy;
    // Quad q spans rows q to q + 1 and x 0 to 4 in 16.16. If the indices stopped at 100 quads,
    // rows 100 to 127 would stay black.
    for (int q = 0; q < 128; ++q) {
        const GLfixed t = q << 16, b = (q + 1) << 16, l = 0, r = 4 << 16;
        xy.insert(xy.end(), {l, t, r, t, r, b, l, b});
    }
    qzk_test::clearScreen({0, 0, 0, 255});
    glDisable(GL_TEXTURE_2D);
    glColor4x(0, 1 << 16, 0, 1 << 16);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, xy.data());
    // With the index buffer bound, the null pointer below means offset 0 into it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p->indexBuffer());
    glDrawElements(GL_TRIANGLES, 128 * 6, GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    for (int row : {0, 1, 99, 100, 127}) EXPECT_EQ(qzk_test::readPixel(2, row), (Rgba{0, 255, 0, 255})) << row;
    // Row 128 lies past the last quad.
    EXPECT_EQ(qzk_test::readPixel(2, 128), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderModuleTest, TheDefaultVertexProgramWritesOneQuad) {
    TPS::Particle particle;
    particle.x = Fixed(10);
    // In 20.12 the particle sits at (10, -0.5) with half sizes 2 and 0.25, so the quad spans x 8
    // to 12 and y -0.75 to -0.25.
    particle.y = Fixed::fromRaw(-2048);
    particle.halfWidth = Fixed(2);
    particle.halfHeight = Fixed::fromRaw(1024);
    // Colours go from 20.12 to 16.16 by a factor of 16: raw 4096 becomes 65536, 2048 becomes 32768
    // and an alpha of raw 1 becomes 16.
    particle.r = Fixed::fromRaw(4096);
    particle.g = Fixed::fromRaw(2048);
    particle.b = Fixed::fromRaw(0);
    particle.a = Fixed::fromRaw(1);
    GLfixed pos[8] = {}, uv[8] = {}, colour[16] = {};
    // The program reads the particle and writes the three arrays through these registers, so they
    // must be set before the call.
    TPS::g_vs_registers = {&particle, pos, uv, colour};
    TPS::vs_particle_main_default();
    const GLfixed l = 8 << 16, r = 12 << 16, t = -(3 << 14) * 1, b = -(1 << 14);
    EXPECT_EQ(std::vector<GLfixed>(pos, pos + 8), (std::vector<GLfixed>{l, t, r, t, r, b, l, b}));
    const GLfixed one = 1 << 16;
    // The texture coordinates cover the whole texture, in the same corner order as the positions.
    EXPECT_EQ(std::vector<GLfixed>(uv, uv + 8), (std::vector<GLfixed>{0, 0, one, 0, one, one, 0, one}));
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(std::vector<GLfixed>(colour + corner * 4, colour + corner * 4 + 4),
                  (std::vector<GLfixed>{one, one / 2, 0, 16}));
}

class GameFontsTest : public RenderModuleTest {
protected:
    void SetUp() override {
        RenderModuleTest::SetUp();
        // Three written fonts (two sizes, one outlined) serve the twenty rows.
        const char* const variants[3][2] = {{"12", ""}, {"17", ""}, {"15", " --outline 1"}};
        // Variant v is written with spacing v: sizes 12 and 17 plain, and 15 outlined.
        for (int v = 0; v < 3; ++v)
            ASSERT_EQ(
                qzk_test::runTool("qzk_fontgen",
                                  "--mono --font " + qzk_test::shellQuote(qzk_test::trueTypeFont()) + " --size " +
                                      variants[v][0] + variants[v][1] + " --spacing " + std::to_string(v) + " --bin " +
                                      qzk_test::shellQuote(folder.file("v" + std::to_string(v) + ".bin")) + " --page " +
                                      qzk_test::shellQuote(folder.file("v" + std::to_string(v) + ".tga"))),
                0)
                << v;
        // A copy of the game's font rows, handed to the font manager later.
        table.assign(kGameFontTable, kGameFontTable + kGameFontRows);
        // Row r is served by v2 from row 11 on, and otherwise by v0 or v1 by parity, so row 2 gets
        // v0 and row 1 gets v1.
        const std::string waf =
            qzk_test::packGameFonts(folder, [](int r) { return "v" + std::to_string(r >= 11 ? 2 : r % 2); });
        ASSERT_FALSE(waf.empty());
        archive = waf_archive_open(waf.c_str(), 0);
        ASSERT_NE(archive, nullptr);
    }
    void TearDown() override {
        // The modules, and with them the page textures, go before the archive is closed.
        RenderModuleTest::TearDown();
        if (archive != nullptr) waf_archive_close(archive);
    }

    qzk_test::TempFolder folder;
    std::vector<FontInitParam> table;
    waf_archive* archive = nullptr;
};

TEST_F(GameFontsTest, TheWrittenFontsLoadDrawAndGoBackAtShutDown) {
    LoadAllRenderModule();
    XFontManager* fonts = XFontManager::instance();
    // Whatever loading prints is captured rather than shown.
    qzk_test::captureStdout([&] { fonts->initialize(archive, table.data(), 29); });
    ASSERT_EQ(fonts->fontCount(), 29);
    std::vector<GLuint> names;
    for (int f = 0; f < 29; ++f) {
        ASSERT_NE(fonts->pageTexture(f), nullptr) << f;
        names.push_back(fonts->pageTexture(f)->glName());
    }
    // Rows 22 and 1 are handed the same page texture object.
    EXPECT_EQ(fonts->pageTexture(22), fonts->pageTexture(1));

    // Where the glyph table and the page picture put "Hi", read from the
    // written files themselves.
    const std::string bin = qzk_test::readFile(folder.path() / "fonts" / kGameFontTable[2].fontFile);
    const std::string tga =
        qzk_test::readFile(folder.path() / "fonts" / (std::string(kGameFontTable[2].pageTexture) + ".tga"));
    // A 7-byte header plus 256 glyph records of 9 bytes each: 7 + 2304 = 2311.
    ASSERT_EQ(bin.size(), 2311u);
    // TGA keeps the width little-endian in bytes 12 and 13, and its pixels after an 18-byte
    // header, four bytes each with alpha last.
    const int pageWidth = static_cast<unsigned char>(tga[12]) | static_cast<unsigned char>(tga[13]) << 8;
    // Header byte 1 holds the font's spacing, added after each glyph's advance.
    const int spacing = static_cast<unsigned char>(bin[1]);
    // Glyph record fields: 0-1 page x, 2-3 page y, 4 width, 5 height, 6 and 7 signed offsets, and
    // 8 advance.
    auto byte = [&](unsigned char c, int field) { return static_cast<unsigned char>(bin[7 + c * 9 + field]); };
    // Bytes above 128 read as negative: 250 gives -6.
    auto offset = [](int b) { return b > 128 ? b - 256 : b; };
    const int kW = 80, kH = 60, x = 20, y = 20;
    std::vector<Rgba> want(kW * kH, Rgba{0, 0, 0, 255});
    int pen = x;
    for (unsigned char c : std::string("Hi")) {
        const int gx = byte(c, 0) | byte(c, 1) << 8, gy = byte(c, 2) | byte(c, 3) << 8;
        // A glyph with no width would leave nothing to compare.
        ASSERT_GT(byte(c, 4), 0) << c;
        for (int row = 0; row < byte(c, 5); ++row)
            for (int col = 0; col < byte(c, 4); ++col) {
                const size_t texel = 18 + (size_t(gy + row) * pageWidth + gx + col) * 4;
                const int sx = pen + offset(byte(c, 6)) + col, sy = y + offset(byte(c, 7)) + row;
                // Texels with zero alpha leave the black background; all others are expected in
                // white.
                if (static_cast<unsigned char>(tga[texel + 3]) != 0) want[sy * kW + sx] = Rgba{255, 255, 255, 255};
            }
        // The pen moves by the glyph's advance plus the font's spacing, so pen - x is the string
        // width checked below.
        pen += byte(c, 8) + spacing;
    }
    qzk_test::clearScreen({0, 0, 0, 255});
    // Drawing is bracketed over the whole screen.
    XFontManager::begin(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight);
    fonts->drawString(2, x, y, "Hi", false);
    XFontManager::end();
    EXPECT_EQ(qzk_test::readRegion(0, 0, kW, kH), want);
    EXPECT_EQ(fonts->getStringWidth(2, "Hi"), pen - x);

    ReleaseAllRenderModule();
    for (GLuint name : names) EXPECT_FALSE(glIsTexture(name)) << "no page texture is left";
}
