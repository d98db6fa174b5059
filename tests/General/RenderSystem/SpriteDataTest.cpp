// Sprite folders built by the sprite writer load into their records with the
// cells' texels in place on the page textures, from files or an archive; the
// sprite data manager shares them by name, counts users and deletes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteData.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "Platform/Control/MissingNames.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using qzk_test::Rgba;

namespace {

// A frame of w x h pixels whose 16 x 16 cells each get one colour from
// colours (row by row); alpha 0 leaves a cell empty.
struct Frame {
    // Width and height are in pixels; cellColours holds one colour per 16 x 16 cell, row by row,
    // with partial cells at the right and bottom edges counted as whole cells.
    unsigned width, height;
    std::vector<Rgba> cellColours;
    // The frame is cut into 16-pixel cells, and across is the width rounded up to whole cells; for
    // the 32 x 16 body frame across is 2, so pixel (20, 5) reads cell (5 / 16) * 2 + 20 / 16 = 1,
    // the empty one.
    Rgba at(unsigned x, unsigned y) const {
        const unsigned across = (width + 15) / 16;
        return cellColours[(y / 16) * across + x / 16];
    }
    // Pixels go out top row first, four bytes each in R, G, B, A order, which is the layout
    // writePng takes; a 32 x 16 frame gives 2048 bytes.
    std::vector<uint8_t> rgba() const {
        std::vector<uint8_t> out;
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x) {
                Rgba c = at(x, y);
                out.insert(out.end(), {c.r, c.g, c.b, c.a});
            }
        return out;
    }
};

// Fully transparent cell colour; the sprite writer drops such cells, which is why the first body
// frame keeps only one of its two cells.
const Rgba kNone{0, 0, 0, 0};
using qzk_test::kRed, qzk_test::kGreen, qzk_test::kBlue, qzk_test::kWhite;

// Each test starts with a GL context, a fresh temporary folder, the manager's global search path
// pointed at root, and a sprite named star already written under it.
class SpriteDataTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Both are made by the first sprite loaded.
        life.clearAtEnd<GLTextureManager>();
        // Both managers are singletons, so registering them to be cleared at the test's end keeps
        // one test's textures and records out of the next.
        life.clearAtEnd<AnimatedSpriteDataManager>();
        // sPath is a static buffer shared by every test, so its value is saved here and written
        // back in TearDown.
        std::strcpy(savedPath, AnimatedSpriteDataManager::sPath);
        root = folder.path() / "UIAnimation";
        setPath(root.string());
        // There are two body frames and one glow frame: the first body frame is 32 x 16 with a red
        // cell and an empty one, the second is 16 x 32 with green over blue, and the glow frame is
        // a single white cell.
        frames = {{"body", {32, 16, {kRed, kNone}}}, {"body", {16, 32, {kGreen, kBlue}}}, {"glow", {16, 16, {kWhite}}}};
        writeSprite("star");
    }
    // The end actions registered in SetUp run before the saved path goes back.
    void TearDown() override {
        life.stopAll();
        setPath(savedPath);
    }
    // snprintf keeps at most kPathSize - 1 characters and always ends the buffer with a zero, so a
    // longer path is cut rather than written past the buffer.
    static void setPath(const std::string& path) {
        std::snprintf(AnimatedSpriteDataManager::sPath, AnimatedSpriteDataManager::kPathSize, "%s", path.c_str());
    }
    // Builds the sprite folder root/name with the sprite writer.
    void writeSprite(const std::string& name) {
        // Sources go beside root, not under it, so root/name holds only what the writer produces.
        const std::filesystem::path src = folder.path() / ("src_" + name);
        std::filesystem::create_directories(src);
        std::string description = "name " + name + "\n";
        std::string layer;
        for (size_t i = 0; i < frames.size(); ++i) {
            // A layer statement is written only when the layer name differs from the previous
            // frame's; the default frames give layer body, f0, f1, layer glow, f2.
            if (frames[i].first != layer) description += "layer " + (layer = frames[i].first) + "\n";
            // PNG names count frames across all layers, so the glow frame is f2, not f0.
            const std::string png = "f" + std::to_string(i) + ".png";
            ASSERT_TRUE(spritefix::writePng((src / png).string(), frames[i].second.width, frames[i].second.height,
                                            frames[i].second.rgba()));
            description += "frame " + png + "\n";
        }
        // The first test expects these three key statements back as three key frames, with the
        // second key carrying the Stop event and a raw start time of 1024.
        description += "animation spin 1 0.5 1\nkey 0 0 0 0\nkey 1 2 3 0.25 0 -1 -1 -1 241 0 1\nkey 1 0 0 0.5\n";
        // The box statement supplies the box whose x0 of 2 the first test checks.
        description += "box 10 20 2 5\nevent [Stop]\n";
        ASSERT_TRUE(qzk_test::writeFile(src / "sprite.txt", description));
        // Both paths are shell-quoted because they pass through a shell command line; a nonzero
        // exit records a fatal failure and returns from this helper only, not from the test.
        ASSERT_EQ(qzk_test::runTool("qzk_spritegen", qzk_test::shellQuote((src / "sprite.txt").string()) + " " +
                                                         qzk_test::shellQuote((root / name).string())),
                  0);
    }
    // Every cell of every sprite of the layer shows its frame's colour on
    // its page texture.
    void expectCellsOnPages(const AnimatedSpriteData& data, int layer, const std::vector<const Frame*>& layerFrames) {
        // s is the sprite's index within the layer, so layerFrames must list the layer's frames in
        // the order they were written.
        for (size_t s = 0; s < layerFrames.size(); ++s) {
            const SpriteInfo* info = data.GetSpriteInfo(static_cast<eImageLayerDefine>(layer), static_cast<int>(s));
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->width, layerFrames[s]->width);
            EXPECT_EQ(info->height, layerFrames[s]->height);
            for (int c = 0; c < info->cellCount; ++c) {
                const SpriteCell& cell = info->cells[c];
                // cell.page() picks which of the layer's page textures holds this cell.
                GLTexture* page = data.GetLayerTexture(static_cast<eImageLayerDefine>(layer), cell.page());
                ASSERT_NE(page, nullptr);
                // The whole page is drawn and read back, giving one Rgba per texel in rows of
                // page->width().
                std::vector<Rgba> texels = qzk_test::drawAndReadTexture(page->glName(), page->width(), page->height());
                // The destination column and row place the cell in the frame, so the expected
                // colour is read 5 pixels inside that cell of the source frame; for the second
                // body frame's lower cell (destRow 1) this is at(5, 21), which is blue.
                const Rgba want = layerFrames[s]->at(cell.destColumn * 16 + 5, cell.destRow * 16 + 5);
                EXPECT_NE(want.a, 0) << "only visible cells are kept";
                // Only the four corners of the 16 x 16 block at sourceColumn and sourceRow on the
                // page are compared, which is enough to catch a cell that is shifted or cut by
                // even one texel.
                for (int y : {0, 15})
                    for (int x : {0, 15})
                        EXPECT_EQ(texels[(cell.sourceRow * 16 + y) * page->width() + cell.sourceColumn() * 16 + x], want)
                            << "sprite " << s << " cell " << c;
            }
        }
    }

    // Holds the sprite sources and root for one test.
    qzk_test::TempFolder folder;
    // End actions registered in SetUp and run by stopAll in TearDown.
    qzk_test::Services life;
    std::filesystem::path root;
    char savedPath[AnimatedSpriteDataManager::kPathSize];
    // Pairs of layer name and frame, read by writeSprite; a test can replace them and then write
    // another sprite under a new name.
    std::vector<std::pair<std::string, Frame>> frames;
};

}  // namespace

TEST_F(SpriteDataTest, AWrittenFolderLoadsWithItsCellsOnThePages) {
    AnimatedSpriteData data("star");
    ASSERT_TRUE(data.Load("star"));
    const AnimationSet* set = data.animationSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->animationCount, 1u);
    EXPECT_STREQ(set->name, "star");
    EXPECT_STREQ(set->layerNames[0], "body");
    EXPECT_STREQ(set->layerNames[1], "glow");
    EXPECT_EQ(set->animations[0].keyFrameCount, 3u);
    // The event statement arrives as kEventStop on the second key frame.
    EXPECT_EQ(set->animations[0].keyFrames[1].eventIndex, AnimationSet::kEventStop);
    // 1024 is 0.25 in the raw units of 4096 that Fixed values use.
    EXPECT_EQ(set->animations[0].keyFrames[1].startTime.raw(), 1024);
    EXPECT_EQ(set->GetBoxData(0).x0, 2);
    EXPECT_EQ(data.layoutHeader(0).magic, SpriteLayout::kMagic);
    EXPECT_EQ(data.layoutHeader(0).spriteCount, 2u);
    // Only two layers were written, so the third header is left zeroed.
    EXPECT_EQ(data.layoutHeader(2).magic, 0u) << "no third layer";
    ASSERT_EQ(data.spriteCount(0), 2u);
    EXPECT_EQ(data.GetSpriteInfo(IMAGE_LAYER_0, 0)->cellCount, 1) << "the transparent cell is left out";
    // The 16 x 32 frame is two cells high, and both cells are coloured.
    EXPECT_EQ(data.GetSpriteInfo(IMAGE_LAYER_0, 1)->cellCount, 2);
    // Each layer's cells fit on a single page here.
    EXPECT_EQ(data.pageCount(0), 1u);
    EXPECT_EQ(data.pageCount(1), 1u);
    // Index 2 is one past the body layer's two sprites, and a negative index also gives null.
    EXPECT_EQ(data.GetSpriteInfo(IMAGE_LAYER_0, 2), nullptr);
    EXPECT_EQ(data.GetSpriteInfo(IMAGE_LAYER_0, -1), nullptr);
    // Page 1 does not exist on a one-page layer, and layer 9 gives no texture at all.
    EXPECT_EQ(data.GetLayerTexture(IMAGE_LAYER_0, 1), nullptr);
    EXPECT_EQ(data.GetLayerTexture(IMAGE_LAYER_9, 0), nullptr);
    // The body frames are passed in written order, then the glow frame alone.
    expectCellsOnPages(data, 0, {&frames[0].second, &frames[1].second});
    expectCellsOnPages(data, 1, {&frames[2].second});
}

TEST_F(SpriteDataTest, LayerNineIsNeverAnswered) {
    frames.clear();
    std::string names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    // Ten layers named a to j, each with one 16 x 16 red frame, fill slots 0 to 9.
    for (const std::string& n : names) frames.push_back({n, {16, 16, {kRed}}});
    writeSprite("ten");
    AnimatedSpriteData data("ten");
    ASSERT_TRUE(data.Load("ten"));
    // Slot 9 is loaded and counted, yet below the info and texture getters return null for
    // IMAGE_LAYER_9 while slot 8 answers.
    EXPECT_EQ(data.spriteCount(9), 1u) << "slot 9 loads";
    EXPECT_NE(data.GetSpriteInfo(IMAGE_LAYER_8, 0), nullptr);
    EXPECT_EQ(data.GetSpriteInfo(IMAGE_LAYER_9, 0), nullptr);
    EXPECT_EQ(data.GetLayerTexture(IMAGE_LAYER_9, 0), nullptr);
}

TEST_F(SpriteDataTest, MissingOrBadLayerFilesLeaveTheirLayerEmptyAndTheLoadSucceeds) {
    // Deleting the glow layout empties layer 1; deleting the body page leaves layer 0's layout
    // naming a page that cannot load.
    std::filesystem::remove(root / "star" / "star_glow.tal");
    std::filesystem::remove(root / "star" / "star_body_page0.tga");
    AnimatedSpriteData data("star");
    // The list is cleared after construction, so only what Load asks for is recorded.
    Platform::MissingNames::clear();
    ASSERT_TRUE(data.Load("star"));
    // The layer's layout and the page its body's layout names were asked for and are not there.
    EXPECT_EQ(Platform::MissingNames::lines(),
              (std::vector<std::string>{"picture: " + (root / "star" / "star_body_page0").string(),
                                        "sprite: " + (root / "star" / "star_glow.tal").string()}));
    // Nothing of the glow layer was read, so its counts and header stay zero.
    EXPECT_EQ(data.spriteCount(1), 0u);
    EXPECT_EQ(data.pageCount(1), 0u);
    EXPECT_EQ(data.layoutHeader(1).magic, 0u);
    ASSERT_EQ(data.pageCount(0), 1u) << "the layout still names its page";
    EXPECT_EQ(data.GetLayerTexture(IMAGE_LAYER_0, 0), nullptr) << "a page that does not load stays null";
    // A layout cut short is treated like one with another magic.
    std::string tal = qzk_test::readFile(root / "star" / "star_body.tal");
    // Dropping the last two bytes shortens the body layout file.
    ASSERT_TRUE(qzk_test::writeFile(root / "star" / "star_body.tal", tal.substr(0, tal.size() - 2)));
    AnimatedSpriteData cut("star");
    ASSERT_TRUE(cut.Load("star"));
    EXPECT_EQ(cut.spriteCount(0), 0u);
    EXPECT_EQ(cut.pageCount(0), 0u);
    EXPECT_EQ(cut.layoutHeader(0).magic, 0u);
    // Still the two lines from the first load: the shortened file exists, so it adds no missing
    // name.
    EXPECT_EQ(Platform::MissingNames::lines().size(), 2u) << "a layout cut short is there";
    // Cleared so the recorded names do not carry over into later tests.
    Platform::MissingNames::clear();
}

TEST_F(SpriteDataTest, AFolderWithoutItsAnimationFileDoesNotLoad) {
    AnimatedSpriteData data("moon");
    Platform::MissingNames::clear();
    // No moon folder exists, so the animation file is the only name reported.
    EXPECT_FALSE(data.Load("moon"));
    EXPECT_EQ(Platform::MissingNames::lines(),
              (std::vector<std::string>{"sprite: " + (root / "moon" / "moon.anim").string()}));
    Platform::MissingNames::clear();
    std::string name(300, 'x');
    AnimatedSpriteData longName(name.c_str());
    EXPECT_FALSE(longName.Load(name.c_str())) << "a path beyond its buffer is refused, not cut";
}

TEST_F(SpriteDataTest, TheArchiveVariantLoadsTheSameAndTexturesGoBackOnDeletion) {
    const std::string archivePath = folder.file("sprites.waf");
    // The whole temporary folder is packed, which is why the search path below becomes the
    // relative UIAnimation.
    ASSERT_EQ(qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote(archivePath) + " " +
                                               qzk_test::shellQuote(folder.path().string()) + " --level 1"),
              0);
    setPath("UIAnimation");
    waf_archive* archive = waf_archive_open(archivePath.c_str(), 0);
    ASSERT_NE(archive, nullptr);
    {
        AnimatedSpriteData data("star");
        ASSERT_TRUE(data.Load(archive, "star"));
        EXPECT_EQ(data.spriteCount(0), 2u);
        expectCellsOnPages(data, 0, {&frames[0].second, &frames[1].second});
        // One page texture each for the body and glow layers.
        EXPECT_EQ(GLTextureManager::instance()->count(), 2u);
    }
    // Leaving the block destroyed data, which gave both page textures back.
    EXPECT_EQ(GLTextureManager::instance()->count(), 0u);
    // The archive is closed only after data is gone.
    waf_archive_close(archive);
}

TEST_F(SpriteDataTest, TheManagerSharesCountsAndDeletesByName) {
    AnimatedSpriteDataManager* m = AnimatedSpriteDataManager::instance();
    // moon has no folder, so add answers 0 and the id counter stays at 0.
    EXPECT_EQ(m->add("moon"), 0) << "a folder that does not load";
    EXPECT_EQ(m->mLastId, 0);
    EXPECT_EQ(m->add("star"), 1);
    // A second add of the same name returns the same id and raises its count.
    EXPECT_EQ(m->add("star"), 1);
    ASSERT_EQ(m->mItemTable.count(1), 1u);
    EXPECT_EQ(m->mItemTable[1]->refCount, 2);
    EXPECT_EQ(m->mItemTable[1]->name, "star");
    // The first del only lowers the count to 1.
    m->del(1);
    ASSERT_EQ(m->mItemTable.count(1), 1u);
    // The second del removes both the id entry and the name entry.
    m->del(1);
    EXPECT_EQ(m->mItemTable.count(1), 0u);
    EXPECT_EQ(m->mNameTable.count("star"), 0u);
    EXPECT_EQ(GLTextureManager::instance()->count(), 0u) << "the last user takes the textures with it";
    // Deleting an id that is already gone does not disturb the numbering, as the next add shows.
    m->del(1);
    EXPECT_EQ(m->add("star"), 2) << "ids are never reused";
    m->add("star");
    m->add("star");
    // Three adds put the count at 3, and delAllRef removes the entry whatever its count.
    m->delAllRef(2);
    EXPECT_TRUE(m->mItemTable.empty());
    // A second delAllRef on the removed id leaves the next id at 3.
    m->delAllRef(2);
    EXPECT_EQ(m->add("star"), 3);
    // destroy ends the manager while id 3 is still held.
    AnimatedSpriteDataManager::destroy();
    EXPECT_EQ(GLTextureManager::instance()->count(), 0u) << "the manager's end deletes what is still held";
}

TEST_F(SpriteDataTest, TheArchiveAddIgnoresItsSourceOnceLoaded) {
    AnimatedSpriteDataManager* m = AnimatedSpriteDataManager::instance();
    EXPECT_EQ(m->add("star"), 1);
    // With star already loaded, the null archive is not needed and the count goes to 2.
    EXPECT_EQ(m->add(nullptr, "star"), 1) << "a known name needs no source";
    EXPECT_EQ(m->mItemTable[1]->refCount, 2);
    // An unknown name with a null archive loads nothing and gives 0.
    EXPECT_EQ(m->add(nullptr, "moon"), 0);
}

TEST_F(SpriteDataTest, TheSpriteListNumbersItsAcceptedLines) {
    const std::string longLine(300, 'q');
    // The lines are: star, an empty line, cup, x, bell with a carriage return, tab with a trailing
    // tab, star again, and 300 q's.
    ASSERT_TRUE(qzk_test::writeFile(root / "AnimatedSpritesList.txt",
                                    "star\n\ncup\nx\nbell\r\ntab\t\nstar\n" + longLine + "\n"));
    AnimatedSpriteDataManager* m = AnimatedSpriteDataManager::instance();
    struct Case {
        int number;
        const char* name;
    } cases[] = {{0, "star"}, {1, "cup"}, {2, "bell"}, {3, "tab"}, {4, "star"}};
    for (const Case& c : cases) {
        ASSERT_NE(m->getSpriteNameByID(c.number), nullptr) << c.number;
        EXPECT_STREQ(m->getSpriteNameByID(c.number), c.name);
    }
    EXPECT_EQ(m->getSpriteIDByName("star"), 0) << "a repeated name keeps its first number";
    EXPECT_EQ(m->getSpriteIDByName("bell"), 2);
    EXPECT_EQ(m->getSpriteIDByName("x"), -1) << "a one-character line takes no number";
    EXPECT_EQ(m->getSpriteIDByName("moon"), -1);
    // The long line arrives as a piece of 259 characters and the rest.
    EXPECT_EQ(m->getSpriteIDByName(std::string(259, 'q')), 5);
    // The remaining 300 - 259 = 41 characters form the next entry.
    EXPECT_EQ(m->getSpriteIDByName(std::string(41, 'q')), 6);
    EXPECT_EQ(m->getSpriteNameByID(7), nullptr);
    // A missing list file makes the load fail and leaves the table empty, so even number 0 is
    // gone.
    EXPECT_FALSE(m->LoadSpriteName2ID(folder.file("none.txt").c_str()));
    EXPECT_EQ(m->getSpriteNameByID(0), nullptr);
}

TEST(SpriteToolsTest, WritersExplainThemselvesAndRefuseBadInput) {
    qzk_test::TempFolder dir;
    // Each file breaks the description language in one way: an unknown statement, a frame before
    // any layer, no name, and a frame naming a PNG that is not there.
    ASSERT_TRUE(qzk_test::writeFile(dir.path() / "bad.txt", "name s\nlayer a\nwobble 3\n"));
    ASSERT_TRUE(qzk_test::writeFile(dir.path() / "early.txt", "name s\nframe x.png\n"));
    ASSERT_TRUE(qzk_test::writeFile(dir.path() / "nameless.txt", "layer a\n"));
    ASSERT_TRUE(qzk_test::writeFile(dir.path() / "nopng.txt", "name s\nlayer a\nframe missing.png\n"));
    const std::string out = dir.file("out");
    struct Case {
        const char* tool;
        std::string args;
        int status;
        const char* message;
    } cases[] = {
        {"qzk_spritegen", "--help", 0, ""},
        {"qzk_fontgen", "--help", 0, ""},
        {"qzk_spritegen", dir.file("bad.txt") + " " + out, 1, "bad.txt:3: unknown statement wobble"},
        {"qzk_spritegen", dir.file("early.txt") + " " + out, 1, "early.txt:2: frame before any layer"},
        {"qzk_spritegen", dir.file("nameless.txt") + " " + out, 1, "no name statement"},
        {"qzk_spritegen", dir.file("nopng.txt") + " " + out, 1, "missing.png"},
        {"qzk_fontgen", "--size 12", 1, "--font, --size, --bin and --page are required"},
        {"qzk_fontgen", "--font /nonexistent.ttf --size 12 --bin a --page b", 1, "cannot open font /nonexistent.ttf"},
        {"qzk_fontgen", "--font x --size 0 --bin a --page b", 1, "size out of range"},
    };
    for (const Case& c : cases) {
        // Standard output and standard error go to files in dir so that each case's text can be
        // searched.
        const std::string err = dir.file("err.txt"), std = dir.file("out.txt");
        EXPECT_EQ(qzk_test::runTool(c.tool, c.args, std, err), c.status) << c.tool << " " << c.args;
        // Success is judged by usage text on standard output, and failure by the expected message
        // appearing anywhere in standard error.
        if (c.status == 0) EXPECT_NE(qzk_test::readFile(std).find("usage:"), std::string::npos) << c.tool;
        else EXPECT_NE(qzk_test::readFile(err).find(c.message), std::string::npos) << qzk_test::readFile(err);
    }
}
