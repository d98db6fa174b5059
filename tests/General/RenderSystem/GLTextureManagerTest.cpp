// The texture manager: loads by name share one texture and count its
// references, the last release deletes it, and every load and final release
// prints its line with the running total.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <iterator>
#include <string>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "Platform/Control/MissingNames.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using picfix::bytes;
using qzk_test::Rgba;

namespace {

// Two 24-bit pixels stored blue first, so the first test reads them back as (30,20,10) and
// (60,50,40). Expanded to four bytes a texel, they cost 8 bytes, and that 8 is the size shown in
// the load lines.
std::string tga2x1() { return picfix::tgaFile(2, 2, 1, 24, 0x20, bytes({10, 20, 30, 40, 50, 60})); }
// One 32-bit pixel of four bytes, the 4 in the total of 8 + 4 checked after n.tga and b.bmp are
// both loaded.
std::string bmp1x1() { return picfix::bmpFile(1, 1, 32, bytes({1, 2, 3, 4})); }
std::string udiPaletted(uint16_t w, uint16_t h, uint8_t format, uint8_t bits, uint8_t palette) {
    size_t texels = size_t(w) * h;
    // A palette of 16 entries (type 1) or 256 entries, each bits/8 bytes, followed by the indices.
    // Type 1 packs two indices in a byte, rounded up; other types use one byte per texel. For
    // example, 64x64 with 32 bits and type 1 gives 16*4 + 2048 = 2112, and 64x64 with 16 bits and
    // type 2 gives 256*2 + 4096 = 4608.
    size_t length = (palette == 1 ? 16 : 256) * (bits / 8) + (palette == 1 ? (texels + 1) / 2 : texels);
    return picfix::udiFile({w, h, 1, format, bits, palette, std::string(length, '\x11')});
}

// Each test gets a GL context, a fresh folder of pictures and an archive packed from that folder.
// The archive also holds two extra entries whose names are at the edge of the length limit.
class TextureManagerTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // The manager singleton must not survive a previous test, or that test's textures, totals
        // and prints would leak into this one.
        ASSERT_FALSE(GLTextureManager::exists());
        life.clearAtEnd<GLTextureManager>();  // made by the first load
        ASSERT_TRUE(folder.path().string().size() > 0);
        put("pics/n.tga", tga2x1());
        put("pics/n.bmp", bmp1x1());
        put("pics/b.bmp", bmp1x1());
        put("pics/ui.udi", picfix::udiFile({1, 1, 0, 0, 24, 0, bytes({7, 8, 9})}));
        // A folder whose name holds a dot, used to check that only the last path component is
        // given an extension.
        std::filesystem::create_directories(folder.path() / "pics/ui.v2");
        put("pics/ui.v2/pic.tga", tga2x1());
        put("pics/p4.udi", udiPaletted(64, 64, 1, 32, 1));
        put("pics/p8.udi", udiPaletted(64, 64, 3, 16, 2));
        // The file exists but does not decode, which is a different failure from a missing name.
        put("pics/bad.tga", "not a picture");
        // Kept outside pics, so it enters the archive only under the two long names added below.
        put("long.tga", tga2x1());
        // Entry names longer than a file name may be: 255 and 256 characters.
        std::string longEntries;
        // 251 + ".tga" makes 255 characters and 252 + ".tga" makes 256. Each name is added as an
        // --entry holding long.tga's bytes.
        for (const std::string& name : {std::string(251, 'a') + ".tga", std::string(252, 'b') + ".tga"})
            longEntries += " --entry " + qzk_test::shellQuote(name + "=" + file("long.tga"));
        // Entries are stored relative to pics, so names such as "n.tga" and "ui.v2/pic.tga" are
        // asked for without the folder.
        ASSERT_EQ(qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote(file("p.waf")) + " " +
                                                   qzk_test::shellQuote(file("pics")) + longEntries),
                  0);
        archive = waf_archive_open(file("p.waf").c_str(), 0);
        ASSERT_NE(archive, nullptr);
    }
    void TearDown() override {
        // The registered services, the texture manager among them, are stopped before the archive
        // is closed.
        life.stopAll();
        if (archive != nullptr) waf_archive_close(archive);
    }
    std::string file(const std::string& name) const { return folder.file(name); }
    void put(const std::string& name, const std::string& data) const {
        ASSERT_TRUE(qzk_test::writeFile(folder.path() / name, data)) << name;
    }
    // Dereferenced without a check; the manager comes into being on first use, as SetUp notes.
    GLTextureManager& manager() { return *gxGetTextureManager(); }

    qzk_test::TempFolder folder;
    waf_archive* archive = nullptr;
    qzk_test::Services life;
};

}  // namespace

// "n" exists as both n.tga and n.bmp, and the TGA wins, so TGA is tried before BMP. The id starts
// at 99 to show that the load overwrites it.
TEST_F(TextureManagerTest, NoExpandTriesUdiThenTgaThenBmpAndSharesTheResult) {
    Platform::MissingNames::clear();
    unsigned int id = 99;
    GLTexture* first = nullptr;
    std::string out = qzk_test::captureStdout([&] { first = manager().LoadTextureNoExpand(archive, "n", &id); });
    ASSERT_NE(first, nullptr);
    // 8 is the 2x1 picture at four bytes a texel, and the total equals it because this is the
    // first texture.
    EXPECT_EQ(out, "[GLTextureManager] Load Texture n.tga, 8, total is 8\n");
    EXPECT_STREQ(first->name(), "n.tga");
    EXPECT_EQ(id, first->glName());
    EXPECT_EQ(first->references(), 1);
    EXPECT_EQ(qzk_test::drawAndReadTexture(first->glName(), 2, 1),
              (std::vector<Rgba>{{30, 20, 10, 255}, {60, 50, 40, 255}}));

    GLTexture* again = nullptr;
    // The ".png" is dropped and the same tries are made, so the same texture comes back. No line
    // is printed and only the reference count grows.
    out = qzk_test::captureStdout([&] { again = manager().LoadTextureNoExpand(archive, "n.png", &id); });
    EXPECT_EQ(again, first);
    EXPECT_EQ(out, "");
    EXPECT_EQ(first->references(), 2);
    EXPECT_EQ(manager().FindTextureByName("n.tga"), first);
    EXPECT_EQ(manager().FindTextureByName(std::string("n.tga")), first);
    EXPECT_EQ(manager().FindTextureByID(first->glName()), first);
    // The registry keeps the name with the extension that was found, so the bare name finds
    // nothing.
    EXPECT_EQ(manager().FindTextureByName("n"), nullptr);
    EXPECT_EQ(manager().count(), 1u);

    // A dot in a folder name is no extension: the whole name takes one.
    GLTexture* dotted = manager().LoadTextureNoExpand(archive, "ui.v2/pic", &id);
    ASSERT_NE(dotted, nullptr);
    EXPECT_STREQ(dotted->name(), "ui.v2/pic.tga");
    EXPECT_EQ(manager().LoadTextureNoExpand(archive, "ui.v2/pic.bmp", &id), dotted);
    // The folder exists but holds no picture called n, which is the one name later reported
    // missing.
    EXPECT_EQ(manager().LoadTextureNoExpand(archive, "ui.v2/n", &id), nullptr);

    // Every try fails: null, outId 0, nothing registered; the picture that
    // is there but cannot be decoded is named by its archive, once.
    id = 5;
    out = qzk_test::captureStdout([&] { EXPECT_EQ(manager().LoadTextureNoExpand(archive, "bad", &id), nullptr); });
    EXPECT_EQ(id, 0u);
    // bad.tga is entry 1, after b.bmp in name order.
    EXPECT_EQ(out,
              "Archive " + file("p.waf") + " is damaged: file 1 \"bad.tga\" is not a picture that can be decoded.\n");
    // The damaged-archive message is printed only on the first failed attempt.
    EXPECT_EQ(qzk_test::captureStdout([&] { manager().LoadTextureNoExpand(archive, "bad", &id); }), "");
    // Only n.tga and ui.v2/pic.tga are registered; the undecodable picture adds nothing.
    EXPECT_EQ(manager().count(), 2u);
    EXPECT_EQ(manager().LoadTextureNoExpand(archive, nullptr, &id), nullptr);

    // Of all these, only the name found under no extension is missing: the
    // extensions are tries, and "bad" is there (though unreadable).
    EXPECT_EQ(Platform::MissingNames::lines(), (std::vector<std::string>{"picture: ui.v2/n"}));
    // The ".png" is ignored and bad.tga exists, so this is true even though bad.tga cannot be
    // decoded. "ui" is found through ui.udi.
    EXPECT_TRUE(GLTextureManager::HasPicture(archive, "bad.png"));
    EXPECT_TRUE(GLTextureManager::HasPicture(archive, "ui"));
    EXPECT_FALSE(GLTextureManager::HasPicture(archive, "ui.v2/n"));
    EXPECT_FALSE(GLTextureManager::HasPicture(nullptr, "n"));
    // A name asked for as it stands is missing when it is not there.
    EXPECT_EQ(manager().LoadTexture(archive, "n.udi", &id), nullptr);
    EXPECT_EQ(manager().LoadTexture(file("pics/absent.tga").c_str(), &id), nullptr);
    // The file exists, so a decoding failure does not add it to the missing list below.
    EXPECT_EQ(manager().LoadTexture(file("pics/bad.tga").c_str(), &id), nullptr);
    EXPECT_EQ(Platform::MissingNames::lines(),
              (std::vector<std::string>{"picture: " + file("pics/absent.tga"), "picture: n.udi", "picture: ui.v2/n"}));
    // Cleared so that no later test sees these lines.
    Platform::MissingNames::clear();
}

// With no extension, ".tga" must be appended inside a fixed buffer. 251 + 4 fits but 252 + 4 does
// not, and that name is refused rather than cut short.
TEST_F(TextureManagerTest, NamesThatDoNotFitTheirBufferAreRefusedNotCut) {
    unsigned int id = 0;
    GLTexture* fits = manager().LoadTextureNoExpand(archive, std::string(251, 'a').c_str(), &id);
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(std::string(fits->name()), std::string(251, 'a') + ".tga");
    id = 7;
    EXPECT_EQ(manager().LoadTextureNoExpand(archive, std::string(252, 'b').c_str(), &id), nullptr);
    EXPECT_EQ(id, 0u);
    // The full name itself loads through the plain entry point.
    EXPECT_NE(manager().LoadTexture(archive, (std::string(252, 'b') + ".tga").c_str(), &id), nullptr);
}

TEST_F(TextureManagerTest, ReleasesFollowTheReferenceCount) {
    unsigned int id = 0;
    GLTexture* t = manager().LoadTexture(archive, "n.tga", &id);
    ASSERT_NE(t, nullptr);
    // A null id pointer is accepted. The second load returns the same texture with two references.
    ASSERT_EQ(manager().LoadTexture(archive, "n.tga", nullptr), t);
    GLTexture* b = manager().LoadTexture(archive, "b.bmp", nullptr);
    ASSERT_NE(b, nullptr);
    // n.tga's 8 is counted once despite two loads, and b.bmp adds 4.
    EXPECT_EQ(manager().total(), 8 + 4);
    unsigned int glName = t->glName();

    // The first release only drops the count from two to one, so nothing is printed and the GL
    // texture stays alive.
    std::string out = qzk_test::captureStdout([&] { manager().ReleaseTexture(t); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(t->references(), 1);
    EXPECT_TRUE(glIsTexture(glName));
    out = qzk_test::captureStdout([&] { manager().ReleaseTexture(t); });
    // The last release deletes the GL texture and subtracts its 8 from 12.
    EXPECT_EQ(out, "[GLTextureManager] Release Texture n.tga, 8, total is 4\n");
    EXPECT_FALSE(glIsTexture(glName));
    EXPECT_EQ(manager().FindTextureByName("n.tga"), nullptr);
    EXPECT_EQ(manager().FindTextureByID(glName), nullptr);
    EXPECT_EQ(manager().total(), 4);

    // Unknown names, ids and null change nothing.
    out = qzk_test::captureStdout([&] {
        manager().ReleaseTexture(nullptr);
        // This GL name now belongs to no registered texture.
        manager().ReleaseTextureByID(glName);
        manager().ReleaseTextureByName("n.tga");
        manager().ReleaseTextureByName(static_cast<const char*>(nullptr));
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(b->references(), 1);

    // By name and by id.
    ASSERT_EQ(manager().LoadTexture(archive, "b.bmp", nullptr), b);
    // The std::string overload drops the extra reference taken just above.
    manager().ReleaseTextureByName(std::string("b.bmp"));
    EXPECT_EQ(b->references(), 1);
    out = qzk_test::captureStdout([&] { manager().ReleaseTextureByID(b->glName()); });
    EXPECT_EQ(out, "[GLTextureManager] Release Texture b.bmp, 4, total is 0\n");
    EXPECT_EQ(manager().count(), 0u);

    // A later request for a released name loads it again.
    GLTexture* back = manager().LoadTexture(archive, "n.tga", nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->references(), 1);
}

TEST_F(TextureManagerTest, PalettedLoadsPrintTheirImageSize) {
    std::string out = qzk_test::captureStdout([&] {
        EXPECT_NE(manager().LoadTexture(archive, "p4.udi", nullptr), nullptr);
        EXPECT_NE(manager().LoadTexture(archive, "p8.udi", nullptr), nullptr);
    });
    EXPECT_EQ(out,
              "[GLTextureManager] Load Texture p4.udi, 2112, total is 2112\n"
              "[GLTextureManager] Load Texture p8.udi, 4608, total is 6720\n");
    // Clearing deletes every texture but keeps the total.
    GLuint name = manager().FindTextureByName("p4.udi")->glName();
    // Clear deletes the GL textures without subtracting their sizes from the running total.
    manager().Clear();
    EXPECT_EQ(manager().count(), 0u);
    EXPECT_EQ(manager().total(), 6720);
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureManagerTest, PathsMemoryAndRawPixels) {
    unsigned int id = 0;
    GLTexture* byPath = manager().LoadTextureNoExpand(file("pics/n").c_str(), &id);
    ASSERT_NE(byPath, nullptr);
    // From disk, the registered name is the full path plus the extension that was found.
    EXPECT_EQ(std::string(byPath->name()), file("pics/n.tga"));
    GLTexture* inDottedFolder = manager().LoadTextureNoExpand(file("pics/ui.v2/pic").c_str(), &id);
    ASSERT_NE(inDottedFolder, nullptr);
    EXPECT_EQ(std::string(inDottedFolder->name()), file("pics/ui.v2/pic.tga"));
    EXPECT_EQ(manager().LoadTexture(file("pics/missing.tga").c_str(), &id), nullptr);
    EXPECT_EQ(id, 0u);

    // Pixel format 1 is "R8G8B8A8" in the name table, and the four bytes read back in the order
    // they were stored.
    std::string udi = picfix::udiFile({1, 1, 1, 1, 32, 0, bytes({1, 2, 3, 4})});
    GLTexture* fromUdi = manager().LoadTextureFromMemory(udi.data(), udi.size(), "mem.udi");
    ASSERT_NE(fromUdi, nullptr);
    EXPECT_EQ(qzk_test::drawAndReadTexture(fromUdi->glName(), 1, 1), (std::vector<Rgba>{{1, 2, 3, 4}}));
    std::string tga = tga2x1();
    GLTexture* fromTga = manager().LoadTextureFromMemory(tga.data(), tga.size(), "mem.tga");
    ASSERT_NE(fromTga, nullptr);
    EXPECT_EQ(fromTga->width(), 2u);
    std::string junk = "neither kind";
    // Neither a UDI nor a TGA, so the memory loader finds no decoder.
    EXPECT_EQ(manager().LoadTextureFromMemory(junk.data(), junk.size(), "junk"), nullptr);
    // A 16-bit TGA has no pixel format to upload it with.
    std::string sixteen = picfix::tgaFile(2, 1, 1, 16, 0x20, bytes({1, 2}));
    EXPECT_EQ(manager().LoadTextureFromMemory(sixteen.data(), sixteen.size(), "s"), nullptr);

    const unsigned char argb[] = {9, 1, 2, 3};
    // Raw 32-bit input is alpha first: bytes 9,1,2,3 read back as (1,2,3,9).
    GLTexture* raw = manager().LoadTexture(argb, 1, 1, 32, "raw", &id);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(id, raw->glName());
    EXPECT_EQ(qzk_test::drawAndReadTexture(raw->glName(), 1, 1), (std::vector<Rgba>{{1, 2, 3, 9}}));
    // A null name is refused and the id is reset to 0; a zero width is refused as well.
    EXPECT_EQ(manager().LoadTexture(argb, 1, 1, 32, nullptr, &id), nullptr);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(manager().LoadTexture(argb, 0, 1, 32, "zero", &id), nullptr);
}

// After destroy, every texture the manager held is deleted from GL and no instance remains.
TEST_F(TextureManagerTest, TheManagerIsOneSharedInstanceThatDeletesItsTexturesLast) {
    EXPECT_EQ(gxGetTextureManager(), GLTextureManager::instance());
    EXPECT_EQ(manager().wrapMode(), GL_REPEAT);
    EXPECT_EQ(manager().filter(), GL_NEAREST);
    GLTexture* t = manager().LoadTexture(archive, "n.tga", nullptr);
    ASSERT_NE(t, nullptr);
    GLuint name = t->glName();
    GLTextureManager::destroy();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_FALSE(GLTextureManager::exists());
}

// The texture manager's pixel-format names, by the index UDI files store.
TEST(TexturePixelFormatNames, FollowTheUdiIndex) {
    const char* const expected[] = {"A8R8G8B8", "R8G8B8A8", "R5G5B5A1", "R5G6B5", "R4G4B4A4", "L8A8"};
    // The table must hold exactly six names, one per index a UDI file can store.
    ASSERT_EQ(std::size(gePixelFormat), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(gePixelFormat[i], nullptr);
        EXPECT_STREQ(gePixelFormat[i], expected[i]);
    }
}
