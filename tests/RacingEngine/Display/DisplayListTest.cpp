// Race display lists and model files drawn in a real GL context and read
// back: empty table slots, materials without textures, one bind per change
// of texture, the palette path of skinned lists, tinting, unloaded lists and
// hostile model files.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

using qzk_test::Rgba;
using racefix::Quad;
using racefix::RaceArchive;
using racefix::Rgba8;

// Every glBindTexture of the test program passes here (linked with
// --wrap=glBindTexture); non-zero names are counted.
extern "C" void __real_glBindTexture(GLenum target, GLuint name);
namespace {
// Loads models built by the test archive into ModelData, loads each display list's textures
// through a TextureManager, and draws them into the test GL context. The tests check pixels read
// back, GL errors, texture-record counts and bind counts. The fixture registers three solid
// textures as entries 0 red, 1 green and 2 white under resource "tex". openModel builds the model
// file, opens the archive and prepares the model, and loadAll must run before any list draws.
// gTextureBinds is a process-wide counter fed by the linker-wrapped glBindTexture, and each test
// zeroes it before the draw it measures. Later tests patch the model bytes to check header refusal
// and per-list tag checks.
int gTextureBinds = 0;
}
extern "C" void __wrap_glBindTexture(GLenum target, GLuint name) {
    // Name 0 unbinds and is not counted, so the counter reflects only real texture binds.
    if (name != 0) ++gTextureBinds;
    __real_glBindTexture(target, name);
}

namespace {

using qzk_test::kBlack, qzk_test::kRed, qzk_test::kGreen, qzk_test::kWhite;

// Texture entries 0 red, 1 green, 2 white; index 5 has no entry.
class ModelTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Each test starts with 2D texturing off and a fresh GLPort state block, so state from an
        // earlier draw cannot carry over.
        glDisable(GL_TEXTURE_2D);
        GLPort::GGLState = GLPort::GLStateBlock(0);
        archive = std::make_unique<RaceArchive>(folder.path());
        const int red = archive->addSolidTexture("red", {255, 0, 0, 255});
        const int green = archive->addSolidTexture("green", {0, 255, 0, 255});
        const int white = archive->addSolidTexture("white", {255, 255, 255, 255});
        // Each texture entry is a resource whose "name" fileid array holds one file id. Materials
        // refer to the entry's position: 0, 1 or 2.
        std::string tree = "<resource name=\"tex\"><array name=\"texture\" type=\"resource\">";
        for (int id : {red, green, white})
            tree += "<resource><array name=\"name\" type=\"fileid\"><item>" + std::to_string(id) +
                    "</item></array></resource>";
        archive->setTree(tree + "</array></resource>");
    }
    void TearDown() override {
        // Releasing the model frees its lists' textures before the manager goes. After that the
        // global texture count must be zero.
        model.release();
        manager.reset();
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        archive.reset();
        // The state block is reset again, so GL state cached by this test's draws does not reach
        // the next test.
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    // Builds the model file, opens the archive and prepares the model.
    void openModel(const std::vector<std::string>& meshes) {
        // The built file is kept in file, so tests can patch its bytes and call prepare again.
        file = archive->buildModel("model.bin", meshes);
        ASSERT_TRUE(archive->open());
        manager = std::make_unique<TextureManager>(&animator);
        ASSERT_TRUE(model.prepare(reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size())))
            << model.getLoadError();
    }
    const SResource* textures() const { return SResources::sResource->getRoot()->getResource(MemberName("tex")); }
    void loadAll() {
        // Slots without a list return null and are skipped. Every other list takes its textures
        // from "tex" through the manager.
        for (int k = 0; k < model.getNumDisplayLists(); ++k)
            if (DisplayList* l = model.getDisplayList(k)) l->loadAllTextures(textures(), manager.get(), 0);
    }

    qzk_test::TempFolder folder;
    std::unique_ptr<RaceArchive> archive;
    std::string file;
    ModelData model;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
};

TEST_F(ModelTest, AZeroTableEntryStaysNullAndReleaseSkipsIt) {
    const std::string mesh = racefix::meshText({{10, 10, 50, 50, 0}}, {0});
    // An empty mesh string leaves a zero table entry, so slot 1 has no list while slots 0 and 2
    // do.
    openModel({mesh, "", racefix::meshText({{100, 10, 140, 50, 0}}, {1})});
    ASSERT_EQ(model.getNumDisplayLists(), 3);
    EXPECT_EQ(model.getDisplayList(1), nullptr);
    // Indices out of range, above or below, also return null.
    EXPECT_EQ(model.getDisplayList(3), nullptr);
    EXPECT_EQ(model.getDisplayList(-1), nullptr);
    const VecFx32 p = model.getPosition(2);
    EXPECT_EQ(p.x, 2 * 4096);
    EXPECT_EQ(p.y, 2048);
    EXPECT_EQ(p.z, -4096);
    EXPECT_EQ(model.getDisplayList(2)->getIndex(), 2);
    loadAll();
    ASSERT_TRUE(model.getDisplayList(0)->isLoaded());
    ASSERT_TRUE(model.getDisplayList(2)->isLoaded());
    model.getDisplayList(0)->execute();
    model.getDisplayList(2)->execute();
    // List 0's material names entry 0, which is red. List 2's names entry 1, which is green.
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed);
    EXPECT_EQ(qzk_test::readPixel(120, 30), kGreen);
    model.release();
    EXPECT_FALSE(model.getDisplayList(0)->isLoaded());
    model.release();  // released lists are skipped: no double free
    qzk_test::clearScreen({0, 0, 0, 255});
    model.getDisplayList(0)->execute();  // an unloaded list draws nothing
    EXPECT_EQ(qzk_test::readPixel(30, 30), kBlack);
    // Neither the second release nor the draw of an unloaded list raises a GL error.
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST_F(ModelTest, AMaterialWithoutATextureEntryLeavesItsSubsetsUndrawn) {
    // The material table {1, 5, 0} sends rectangle 0 to entry 1 (green), rectangle 1 to entry 5,
    // which does not exist, and rectangle 2 to entry 0 (red).
    openModel({racefix::meshText({{10, 10, 50, 50, 0}, {100, 10, 140, 50, 1}, {200, 10, 240, 50, 2}}, {1, 5, 0})});
    loadAll();
    DisplayList* l = model.getDisplayList(0);
    ASSERT_TRUE(l->isLoaded());
    EXPECT_EQ(l->mGraphicData->materialCount, 3u);
    // The material without an entry keeps a null texture, and its rectangle is left out rather
    // than drawn untextured.
    EXPECT_EQ(l->mGraphicData->materials[1].texture, nullptr);
    l->execute();
    EXPECT_EQ(qzk_test::readPixel(30, 30), kGreen);
    EXPECT_EQ(qzk_test::readPixel(120, 30), kBlack);
    EXPECT_EQ(qzk_test::readPixel(220, 30), kRed);
    // There are two records, one for each entry that exists. Entry 5 created none.
    EXPECT_EQ(manager->getNumTextureInfo(), 2);
}

TEST_F(ModelTest, OneBindPerChangeOfTexture) {
    // Materials are distinct; binds follow the texture each one draws with.
    openModel({racefix::meshText({{10, 10, 50, 50, 0}, {60, 10, 90, 50, 1}}, {0, 0}),
               racefix::meshText({{10, 60, 50, 90, 0}, {60, 60, 90, 90, 1}, {100, 60, 140, 90, 2}}, {0, 1, 0})});
    loadAll();
    // The counter is zeroed after loading, so only binds made by execute are counted.
    gTextureBinds = 0;
    ASSERT_EQ(model.getDisplayList(0)->mGraphicData->attributeNum, 2u);
    ASSERT_EQ(model.getDisplayList(1)->mGraphicData->attributeNum, 3u);
    model.getDisplayList(0)->execute();
    // In list 0, materials 0 and 1 both name entry 0, so one bind serves both subsets.
    EXPECT_EQ(gTextureBinds, 1) << "two subsets with one texture";
    // The pixel at (70,30) lies in the second rectangle, which is drawn red through material 1.
    EXPECT_EQ(qzk_test::readPixel(70, 30), kRed);
    gTextureBinds = 0;
    model.getDisplayList(1)->execute();
    EXPECT_EQ(gTextureBinds, 3) << "red, green, red";
    EXPECT_EQ(qzk_test::readPixel(70, 70), kGreen);
    EXPECT_EQ(qzk_test::readPixel(120, 70), kRed);
}

TEST_F(ModelTest, ASkinnedListDrawsThroughThePalette) {
    // Every vertex follows bone 3, which moves it 100 pixels right.
    std::string mesh = "mesh\n";
    // Two triangles cover 10..50 by 10..50, written as six separate vertices.
    const int corners[6][2] = {{10, 10}, {50, 10}, {10, 50}, {50, 10}, {50, 50}, {10, 50}};
    for (const auto& c : corners)
        mesh += "vertex " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " 0 uv 0 0 bones 3 0 0 0 1 0 0 0\n";
    mesh += "range list 0 0 6\nmaterial 0\n";
    openModel({mesh});
    loadAll();
    DisplayList* l = model.getDisplayList(0);
    ASSERT_TRUE(l->isLoaded());
    // This checks the list was built with a bone index attribute, so the draw below goes through
    // the palette.
    ASSERT_NE(l->mGraphicData->drawCall.vertexFormat & DisplayListForGL::VF_BONE_INDEX, 0u);
    for (auto& m : DisplayListForGL::GMatrixPaletten)
        for (int e = 0; e < 16; ++e) m[e] = Fixed::fromRaw(e % 5 == 0 ? 4096 : 0);
    // In a column-major 4x4 matrix, element 12 is the x translation: 100 units in fixed point.
    DisplayListForGL::GMatrixPaletten[3][12] = Fixed::fromRaw(100 * 4096);
    l->execute();
    EXPECT_EQ(qzk_test::readPixel(130, 30), kRed) << "moved by the bone";
    EXPECT_EQ(qzk_test::readPixel(30, 30), kBlack);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
    // Only element 12 is restored, because the static palette outlives this test. The other
    // entries stay as the identity.
    DisplayListForGL::GMatrixPaletten[3][12] = Fixed();
}

TEST_F(ModelTest, SetColorTintsTheList) {
    Quad q{10, 10, 50, 50, 0, true};
    // Material 0 names entry 2, which is white, so the untinted draw shows the texture alone.
    openModel({racefix::meshText({q}, {2})});
    loadAll();
    DisplayList* l = model.getDisplayList(0);
    l->execute();
    EXPECT_EQ(qzk_test::readPixel(30, 30), kWhite);
    // The extra colour buffer is made before set_color is used.
    l->make_extraColorBuffer();
    l->set_color(0xFF0000FFu);  // red in the low byte
    l->execute();
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed);
    l->set_color(0xFF00FF00u);
    l->execute(static_cast<unsigned char>(128));
    EXPECT_EQ(qzk_test::readPixel(30, 30), kGreen) << "the alpha form draws alike";
    // The screen is cleared first, so green afterwards comes from this draw and not the previous
    // one.
    qzk_test::clearScreen({0, 0, 0, 255});
    l->execute(true);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kGreen) << "the dark form draws alike";
}

TEST_F(ModelTest, WithoutMaterialsNothingIsDrawn) {
    // The body alone (no material list): every subset names a material
    // outside the empty list.
    std::string mesh = racefix::meshText({{10, 10, 50, 50, 0}}, {});
    openModel({mesh});
    loadAll();
    DisplayList* l = model.getDisplayList(0);
    ASSERT_TRUE(l->isLoaded());
    l->execute();
    EXPECT_EQ(qzk_test::readPixel(30, 30), kBlack);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST_F(ModelTest, WrongTagOrTruncatedBodyLeavesTheListUnloaded) {
    openModel({racefix::meshText({{10, 10, 50, 50, 0}}, {0})});
    // Reads the first list's offset from bytes 12 and 13, the low 16 bits in little-endian order,
    // which is enough for a small file.
    const uint32_t off = uint32_t(uint8_t(file[12])) | uint32_t(uint8_t(file[13])) << 8;
    // Dropping the last 9 bytes cuts the final list's body short, while the header and table still
    // pass prepare.
    std::string cut = file.substr(0, file.size() - 9);
    ModelData truncated;
    ASSERT_TRUE(truncated.prepare(reinterpret_cast<const uint8_t*>(cut.data()), uint32_t(cut.size())));
    truncated.getDisplayList(0)->loadAllTextures(textures(), manager.get(), 0);
    EXPECT_FALSE(truncated.getDisplayList(0)->isLoaded()) << "the body does not parse";
    // A copy of the list blob, taken from its offset with its first tag byte changed, is loaded
    // directly.
    std::string bytes = file.substr(off);
    bytes[0] = 'X';
    DisplayList wrong(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()));
    wrong.loadAllTextures(textures(), manager.get(), 0);
    EXPECT_FALSE(wrong.isLoaded());
    // execute and release on the never-loaded list draw nothing and leave no texture record.
    wrong.execute();
    wrong.release();
    EXPECT_EQ(manager->getNumTextureInfo(), 0);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kBlack);
}

// Writes v in host byte order at byte at. The edits assume a little-endian host, matching how the
// file is read above.
void put32(std::string& s, size_t at, uint32_t v) { std::memcpy(&s[at], &v, 4); }

TEST_F(ModelTest, HostileModelFilesAreRefusedWithTheirCheck) {
    openModel({racefix::meshText({{10, 10, 50, 50, 0}}, {0}), ""});
    const size_t size = file.size();
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    auto edit = [&](size_t at, uint32_t v) {
        std::string s = file;
        put32(s, at, v);
        return s;
    };
    // Each case damages one header field, following the check names: the count at 0, the list
    // table offset at 4, the position table offset at 8, and the list offsets from 12. 0x80000000
    // is negative as a signed count, 0x10000000 entries cannot fit in the file, and 0xFFFFFFFC and
    // 0xFFFFFFF0 wrap when a size is added in 32 bits.
    const std::vector<Case> cases = {
        {"empty", "", "header"},
        {"short header", file.substr(0, 11), "header"},
        {"negative count", edit(0, 0x80000000u), "list count"},
        {"count past the file", edit(0, 0x10000000u), "list table"},
        {"table outside", edit(4, uint32_t(size) - 4), "list table"},
        {"table offset wraps", edit(4, 0xFFFFFFFCu), "list table"},
        {"positions outside", edit(8, uint32_t(size) - 12), "position table"},
        {"list offset outside", edit(12, uint32_t(size) - 16), "list offset"},
        {"list offset huge", edit(16, 0xFFFFFFF0u), "list offset"},
    };
    for (const Case& c : cases) {
        ModelData m;
        std::string out = qzk_test::captureStdout([&] {
            EXPECT_FALSE(m.prepare(reinterpret_cast<const uint8_t*>(c.bytes.data()), uint32_t(c.bytes.size()))) << c.what;
        });
        // On every refusal, prepare returns false, getLoadError names the check, the same name is
        // printed after "Model refused: ", and no lists remain.
        ASSERT_NE(m.getLoadError(), nullptr) << c.what;
        EXPECT_STREQ(m.getLoadError(), c.error) << c.what;
        EXPECT_NE(out.find(std::string("Model refused: ") + c.error), std::string::npos) << out;
        EXPECT_EQ(m.getNumDisplayLists(), 0) << c.what;
    }
}

// A list whose blob lost its tag is neither loaded nor drawn; the file and
// its other lists load and draw as they would without it.
TEST_F(ModelTest, AListWithoutItsTagIsSkippedAndTheOthersLoad) {
    openModel({racefix::meshText({{10, 10, 50, 50, 0}}, {0}), racefix::meshText({{100, 10, 140, 50, 0}}, {2}),
               racefix::meshText({{200, 10, 240, 50, 0}}, {1})});
    // The loaded model is released so prepare can run again on the patched file.
    model.release();
    uint32_t table = 0, middle = 0;
    // Follows the header's table offset to the second list's offset, then breaks that list's
    // "DSPL" tag in its last byte.
    std::memcpy(&table, &file[4], 4);
    std::memcpy(&middle, &file[table + 4], 4);
    ASSERT_EQ(std::memcmp(&file[middle], "DSPL", 4), 0);
    file[middle + 3] = 'X';
    std::string out = qzk_test::captureStdout([&] {
        EXPECT_TRUE(model.prepare(reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size())))
            << model.getLoadError();
    });
    // prepare still succeeds silently and keeps three slots. The bad tag only shows when the list
    // loads.
    EXPECT_EQ(out, "") << "nothing is refused";
    ASSERT_EQ(model.getNumDisplayLists(), 3);
    loadAll();
    ASSERT_NE(model.getDisplayList(1), nullptr);
    EXPECT_TRUE(model.getDisplayList(0)->isLoaded());
    EXPECT_FALSE(model.getDisplayList(1)->isLoaded());
    EXPECT_TRUE(model.getDisplayList(2)->isLoaded());
    // Lists 0 and 2 use entries 0 and 1, which makes two records. List 1's entry 2 is never
    // created.
    EXPECT_EQ(manager->getNumTextureInfo(), 2) << "the untagged list takes no texture";
    for (int k = 0; k < 3; ++k) model.getDisplayList(k)->execute();
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed);
    EXPECT_EQ(qzk_test::readPixel(120, 30), kBlack) << "the untagged list is not drawn";
    EXPECT_EQ(qzk_test::readPixel(220, 30), kGreen);
    const VecFx32 p = model.getPosition(2);
    EXPECT_EQ(p.x, 2 * 4096) << "the positions keep their order";
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST(SkinningSwitch, TogglesAndNamesTheMode) {
    // gSkinningMethod is a global. The test starts from 0 and toggles twice, so it ends as it
    // began, with 1 meaning hardware.
    EXPECT_EQ(gSkinningMethod, 0);
    EXPECT_EQ(qzk_test::captureStdout([] { SwitchSkinningMethod(); }), "Enable hardware skinning.\n");
    EXPECT_EQ(gSkinningMethod, 1);
    EXPECT_EQ(qzk_test::captureStdout([] { SwitchSkinningMethod(); }), "Enable software skinning.\n");
    EXPECT_EQ(gSkinningMethod, 0);
}

}  // namespace

namespace {

// A blob whose texture reference table (12-byte records at 32) names
// texture entries 1, 5 (no entry) and 1 again.
std::string referenceBlob(int32_t count, uint32_t length) {
    // Returns a zero-filled blob of length bytes with the "DSPL" tag and the record count at byte
    // 20. Each entry number goes at byte 8 of its 12-byte record, written only while the record
    // fits: with length 68, record 2 spans 56..67 and fits.
    std::string b(length, '\0');
    std::memcpy(&b[0], "DSPL", 4);
    std::memcpy(&b[20], &count, 4);
    const uint32_t entries[3] = {1, 5, 1};
    for (uint32_t k = 0; k < 3 && 32 + 12 * k + 12 <= length; ++k) std::memcpy(&b[32 + 12 * k + 8], &entries[k], 4);
    return b;
}

TEST_F(ModelTest, TextureReferenceTable) {
    openModel({racefix::meshText({{10, 10, 50, 50, 0}}, {0})});
    // A count of 3 in 68 bytes means all three records fit.
    const std::string blob = referenceBlob(3, 32 + 36);
    DisplayList l(reinterpret_cast<const uint8_t*>(blob.data()), uint32_t(blob.size()));
    // Entry 5 does not exist and adds nothing. Entries 1 and 1 give the same id, and the set holds
    // it once.
    Set<int> ids = l.collectTexturesIds(textures(), 0);
    ASSERT_EQ(ids.getCount(), 1u);
    const int green = *ids.begin();
    EXPECT_EQ(green, 1) << "the second archive file";
    EXPECT_EQ(l.collectTexturesIds(textures(), 1).getCount(), 1u);
    EXPECT_TRUE(l.collectTexturesIds(textures(), 1).contains(-1)) << "no name at that index adds -1";
    // Two creates for one file make two references. releaseAllTextures drops one reference for
    // each table record naming entry 1, and there are two such records.
    manager->createTexture(green, nullptr, 0);
    manager->createTexture(green, nullptr, 0);
    l.releaseAllTextures(textures(), manager.get(), 0);
    EXPECT_EQ(manager->getNumTextureInfo(), 0) << "both references released";
    // A count whose records pass the blob's end reads nothing.
    const std::string past = referenceBlob(4, 32 + 36);
    DisplayList p(reinterpret_cast<const uint8_t*>(past.data()), uint32_t(past.size()));
    EXPECT_TRUE(p.collectTexturesIds(textures(), 0).empty());
    // A negative count reads nothing either.
    const std::string negative = referenceBlob(-1, 32 + 36);
    EXPECT_TRUE(DisplayList(reinterpret_cast<const uint8_t*>(negative.data()), 68).collectTexturesIds(textures(), 0).empty());
}

// Each reference creates its texture; a blended one (a base texture given
// and a combination kind other than 1, 6, 17 and 18) has its file id reset,
// so a later reference to the same file no longer finds it and creates
// another record.
TEST_F(ModelTest, LoadAndBlendTextureCreatesAndBlendsTheReferencedTextures) {
    openModel({racefix::meshText({{10, 10, 50, 50, 0}}, {0})});
    const std::string plain = referenceBlob(3, 32 + 36);
    struct Case {
        int16_t kind;
        bool base;
        bool blended;
    };
    const Case cases[] = {
        {0, true, true},   {2, true, true},   {-1, true, true},  {1, true, false},  {6, true, false},
        {17, true, false}, {18, true, false}, {0, false, false}, {7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.base ? " with" : " without") << " a base");
        std::string blob = plain;
        // Bytes 6 and 7 of the blob hold the combination kind as a 16-bit value.
        std::memcpy(&blob[6], &c.kind, 2);
        DisplayList l(reinterpret_cast<const uint8_t*>(blob.data()), uint32_t(blob.size()));
        // A fresh manager for each case makes record indices start at 0, so the base, when given,
        // is record 0.
        manager = std::make_unique<TextureManager>(&animator);
        NTTexture* base = c.base ? manager->createTexture(0, nullptr, 0) : nullptr;
        const int fromBase = c.base ? 1 : 0;
        l.loadAndBlendTexture(textures(), base, manager.get(), 3, 0, 0, 0);
        // References name entries 1, 5 (none) and 1: the green file, id 1.
        if (c.blended) {
            // Blended: each of the two references to entry 1 made its own record with a reference
            // count of 1.
            ASSERT_EQ(manager->getNumTextureInfo(), fromBase + 2);
            for (int i = fromBase; i < fromBase + 2; ++i) {
                EXPECT_EQ(manager->entry(i).mRefCount, 1);
                EXPECT_EQ(manager->entry(i).mTexture->getFileId(), 0) << "reset by the blend";
                EXPECT_EQ(manager->entry(i).mTexture->getNumFrames(), 1);
            }
        } else {
            ASSERT_EQ(manager->getNumTextureInfo(), fromBase + 1);
            EXPECT_EQ(manager->entry(fromBase).mRefCount, 2) << "shared by both references";
            EXPECT_EQ(manager->entry(fromBase).mTexture->getFileId(), 1);
        }
        if (c.base) EXPECT_EQ(manager->entry(0).mTexture, base);
        // Dropping the manager releases its records before the next case.
        manager.reset();
    }
    // A blob without its tag, or no manager, creates nothing.
    manager = std::make_unique<TextureManager>(&animator);
    std::string untagged = plain;
    untagged[0] = 'X';
    DisplayList(reinterpret_cast<const uint8_t*>(untagged.data()), uint32_t(untagged.size()))
        .loadAndBlendTexture(textures(), nullptr, manager.get(), 0, 0, 0, 0);
    DisplayList(reinterpret_cast<const uint8_t*>(plain.data()), uint32_t(plain.size()))
        .loadAndBlendTexture(textures(), nullptr, nullptr, 0, 0, 0, 0);
    // Neither call created a record: the blob without its tag and the call without a manager both
    // create nothing.
    EXPECT_EQ(manager->getNumTextureInfo(), 0);
}

TEST(SetOfValues, AscendingWithoutDuplicates) {
    Set<int> s;
    // addValue returns true even for the repeated 5 and -2, yet each value is stored once.
    for (int v : {5, -2, 9, 5, 0, -2}) EXPECT_TRUE(s.addValue(v));
    const std::vector<int> want = {-2, 0, 5, 9};
    // Iteration runs in ascending order.
    EXPECT_EQ(std::vector<int>(s.begin(), s.end()), want);
    EXPECT_FALSE(s.contains(1));
    EXPECT_TRUE(s.contains(9));
}

}  // namespace
