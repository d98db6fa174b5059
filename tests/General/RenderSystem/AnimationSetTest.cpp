// Reading ".anim" and ".tal" files: every field lands in its record, floats
// convert with rounding half away from zero, boxes get ordered corners, event
// texts turn into sound commands, and malformed files are refused whole.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteData.h"
#include "General/RenderSystem/AnimatedSprite/AnimationSet.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"

using spritefix::Anim;
using spritefix::AnimFile;
using spritefix::Key;

namespace {

// Feeds a whole byte string to ImportFromMemory and returns whether the import succeeded.
bool import(AnimationSet& set, const std::string& file) {
    return set.ImportFromMemory(reinterpret_cast<const unsigned char*>(file.data()), file.size());
}

// A file with one animation named walk holding the given key frames. The events text becomes the
// file's trailing event text.
AnimFile oneAnimation(std::vector<Key> keys, const std::string& events = "") {
    AnimFile f;
    f.anims.push_back(Anim{{}, 1, 1.0f, 1.0f, "walk", keys});
    f.tail = events;
    return f;
}

}  // namespace

TEST(AnimationSetTest, ReadsEveryFieldInFileOrder) {
    AnimFile f;
    f.name = "hero";
    // Key fields as used here: sprite, x offset, y offset, start seconds, four box indexes, event
    // code, event parameter and sound index.
    Key a{3, -4, 70000, 0.0f, {0, 1, -1, 2}, 241, 9, 0};
    Key b{-2, 5, 6, 0.5f, {-1, -1, -1, -1}, 17, 200, 0};
    f.anims.push_back(Anim{{}, 0x0102, 0.0f, 0.25f, "run", {a, b}});
    f.anims.push_back(Anim{{}, 2, 0.25f, 0.0f, "sixteen_chars_ab", {}});
    f.layers[0] = "body";
    f.layers[3] = "glow";
    // Boxes are written with their corners in either order, and the set stores them ordered, so
    // {10, 20, 2, 5} reads as 2,5 to 10,20. In the third box each value keeps its low 16 bits
    // first, so 0x8000 becomes -32768 and 0x12345 becomes 0x2345, and these are then ordered.
    f.boxes = {{10, 20, 2, 5}, {1, 2, 3, 4}, {0x12345, -1, 0x8000, 7}};
    AnimationSet set;
    ASSERT_TRUE(import(set, bytes(f)));
    EXPECT_STREQ(set.name, "hero");
    ASSERT_EQ(set.animationCount, 2u);
    const AnimationData& run = set.animations[0];
    EXPECT_EQ(run.keyFrameCount, 2u);
    EXPECT_EQ(run.playMode, 0x0102);
    EXPECT_EQ(run.length.raw(), 4096) << "a length of 0 s is taken as 1 s";
    // A second time of 0.25 s converts to 1024.
    EXPECT_EQ(run.secondTime.raw(), 1024);
    EXPECT_STREQ(run.name, "run");
    const AnimKeyFrame& k0 = run.keyFrames[0];
    EXPECT_EQ(k0.spriteIndex, 3);
    EXPECT_EQ(k0.xOffset, -4);
    EXPECT_EQ(k0.yOffset, static_cast<int16_t>(70000 & 0xFFFF)) << "only the low 16 bits are kept";
    EXPECT_EQ(k0.boxIndex[0], 0);
    EXPECT_EQ(k0.boxIndex[1], 1);
    EXPECT_EQ(k0.boxIndex[2], -1);
    EXPECT_EQ(k0.boxIndex[3], 2);
    EXPECT_EQ(k0.eventCode, 241);
    EXPECT_EQ(k0.eventParam, 9);
    EXPECT_EQ(run.keyFrames[1].startTime.raw(), 2048);
    EXPECT_EQ(run.keyFrames[1].spriteIndex, -2);
    EXPECT_EQ(set.animations[1].length.raw(), 1024);
    EXPECT_STREQ(set.animations[1].name, "sixteen_chars_ab") << "a name without terminator ends at its field end";
    EXPECT_STREQ(set.layerNames[0], "body");
    EXPECT_STREQ(set.layerNames[1], "");
    EXPECT_STREQ(set.layerNames[3], "glow");
    ASSERT_EQ(set.boxCount, 3);
    const sprite2d::Rect2D<short>& box = set.GetBoxData(0);
    EXPECT_EQ(std::vector<int>({box.x0, box.y0, box.x1, box.y1}), std::vector<int>({2, 5, 10, 20}));
    const sprite2d::Rect2D<short>& wide = set.GetBoxData(2);
    EXPECT_EQ(std::vector<int>({wide.x0, wide.y0, wide.x1, wide.y1}),
              std::vector<int>({-32768, -1, 0x2345, 7}));
    // A box index at or past the count, or below 0, gives an all-zero rectangle.
    const sprite2d::Rect2D<short>& none = set.GetBoxData(3);
    EXPECT_EQ(std::vector<int>({none.x0, none.y0, none.x1, none.y1}), std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(set.GetBoxData(-1).x1, 0);
    EXPECT_EQ(set.GetAnimIndexByName("sixteen_chars_ab"), 1);
    // Name lookup is case-sensitive, so "Run" is not found.
    EXPECT_EQ(set.GetAnimIndexByName("Run"), -1);
    EXPECT_EQ(set.FindAnimationDataByName("run"), &set.animations[0]);
    EXPECT_EQ(set.FindAnimationDataByName("jump"), nullptr);
}

TEST(AnimationSetTest, SecondsConvertRoundingHalfAwayFromZero) {
    struct Case {
        float seconds;
        int32_t raw;
    } cases[] = {{0.0001220703125f, 1}, {-0.0001220703125f, -1}, {0.25f, 1024}, {-0.5f, -2048},
                 {0.1f, 410},           {1.0f / 8192 * 3, 2},    {-1.0f / 8192 * 3, -2}};
    for (const Case& c : cases) {
        Key k;
        k.start = c.seconds;
        AnimationSet set;
        ASSERT_TRUE(import(set, bytes(oneAnimation({k}))));
        // The reference: the value in double precision, rounded half away from zero.
        const double scaled = static_cast<double>(c.seconds) * 4096.0;
        // The reference is computed in double from the float input, so the expected table is
        // checked independently of the import.
        const int32_t reference = static_cast<int32_t>(scaled > 0 ? scaled + 0.5 : scaled - 0.5);
        EXPECT_EQ(reference, c.raw) << c.seconds;
        EXPECT_EQ(set.animations[0].keyFrames[0].startTime.raw(), c.raw) << c.seconds;
    }
}

// Times beyond the 20.12 range (about 524288 s) take the nearest end of it
// instead of wrapping, and not-a-number gives 0.
TEST(AnimationSetTest, OutOfRangeSecondsSaturate) {
    struct Case {
        float seconds;
        int32_t raw;
    } cases[] = {{1e6f, INT32_MAX},  {-1e6f, INT32_MIN}, {524288.0f, INT32_MAX},    {-524288.0f, INT32_MIN},
                 {std::nanf(""), 0}, {3e38f, INT32_MAX}, {524287.0f, 524287 * 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Key k;
        k.start = c.seconds;
        AnimationSet set;
        AnimFile f = oneAnimation({k});
        f.anims[0].length = c.seconds;
        ASSERT_TRUE(import(set, bytes(f)));
        EXPECT_EQ(set.animations[0].keyFrames[0].startTime.raw(), c.raw);
        // A length of 0 s is taken as 1 s; every other length converts alike.
        EXPECT_EQ(set.animations[0].length.raw(), c.raw == 0 ? 4096 : c.raw);
    }
}

TEST(AnimationSetTest, AHundredAnimationsLoadAndOneMoreIsRefused) {
    AnimFile f;
    f.anims.resize(100);
    AnimationSet set;
    // The same set is reused, so the refused import must also clear the result of the earlier
    // successful one.
    EXPECT_TRUE(import(set, bytes(f)));
    EXPECT_EQ(set.animationCount, 100u);
    f.anims.resize(101);
    EXPECT_FALSE(import(set, bytes(f)));
    EXPECT_EQ(set.animationCount, 0u);
    EXPECT_EQ(set.animations, nullptr);
}

TEST(AnimationSetTest, EventTextPiecesBecomeSoundCommands) {
    struct Case {
        const char* text;
        std::vector<int32_t> indexes;
        std::vector<int16_t> expected;
    } cases[] = {
        {"[Stop];some text;[Resume];", {1, 2, 3, 0}, {32766, 0, 32764, 0}},
        {"[Pause];", {1}, {32765}},
        {"[Stop]", {1}, {0}},                       // no ';': no piece at all
        {"", {7}, {7}},                             // no event text: indexes stay
        {"[Stop];[Resume];", {2, 3, -1}, {32764, 0, 0}},  // beyond the pieces: nothing
        {"[Stop] ;[stop];", {1, 2}, {0, 0}},        // compared in full
    };
    for (const Case& c : cases) {
        std::vector<Key> keys;
        // Only the index field differs between key frames, and each key frame looks up its own
        // piece.
        for (int32_t i : c.indexes) keys.push_back(Key{0, 0, 0, 0.0f, {-1, -1, -1, -1}, 0, 0, i});
        AnimFile f = oneAnimation(keys, c.text);
        AnimationSet set;
        ASSERT_TRUE(import(set, bytes(f))) << c.text;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(set.animations[0].keyFrames[i].eventIndex, c.expected[i]) << c.text << " key " << i;
    }
}

TEST(AnimationSetTest, EventTextEndsAtItsFirstZeroByte) {
    std::vector<Key> keys = {Key{0, 0, 0, 0.0f, {-1, -1, -1, -1}, 0, 0, 1}, Key{0, 0, 0, 0.0f, {-1, -1, -1, -1}, 0, 0, 2}};
    AnimFile f = oneAnimation(keys, std::string("[Stop];\0[Pause];", 16));
    AnimationSet set;
    ASSERT_TRUE(import(set, bytes(f)));
    // The zero byte ends the text after "[Stop];", so index 2 finds no piece and gives 0.
    EXPECT_EQ(set.animations[0].keyFrames[0].eventIndex, 32766);
    EXPECT_EQ(set.animations[0].keyFrames[1].eventIndex, 0);
}

TEST(AnimationSetTest, KeyFrameSearchNeverReturnsTheLastFrame) {
    auto starts = [](std::vector<float> s) {
        std::vector<Key> keys;
        for (float t : s) keys.push_back(Key{0, 0, 0, t});
        return keys;
    };
    struct Case {
        std::vector<float> starts;
        float time;
        int expected;
    } cases[] = {
        {{0.0f, 1.0f}, 5.0f, 0},           {{0.0f, 1.0f}, -1.0f, 0},         {{0.0f, 0.1f, 0.2f}, 0.1f, 0},
        {{0.0f, 0.1f, 0.2f}, 0.15f, 1},    {{0.0f, 0.1f, 0.2f}, 9.0f, 1},    {{0.0f}, 3.0f, 0},
        {{0.0f, 1, 2, 3, 4}, 2.5f, 2},     {{0.0f, 1, 2, 3, 4}, 3.0f, 2},    {{0.0f, 1, 2, 3, 4}, 3.01f, 3},
        {{0.0f, 1, 2, 3, 4}, 100.0f, 3},   {{0.0f, 1, 2, 3, 4}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        AnimationSet set;
        ASSERT_TRUE(import(set, bytes(oneAnimation(starts(c.starts)))));
        int index = -5;
        AnimKeyFrame* found = set.animations[0].FindKeyFrame(Fixed(c.time), &index);
        EXPECT_EQ(index, c.expected) << c.starts.size() << " frames, t=" << c.time;
        EXPECT_EQ(found, &set.animations[0].keyFrames[c.expected]);
        // GetKeyframe(animation, time) agrees with FindKeyFrame on the same animation.
        EXPECT_EQ(set.GetKeyframe(0, Fixed(c.time)), found);
    }
    AnimationSet empty;
    ASSERT_TRUE(import(empty, bytes(oneAnimation({}))));
    int index = 3;
    // With no key frames, the search returns null and sets the index to -1.
    EXPECT_EQ(empty.animations[0].FindKeyFrame(Fixed(1), &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(empty.GetKeyframe(0, Fixed(1)), nullptr);
}

TEST(AnimationSetTest, MalformedFilesAreRefusedWhole) {
    // One animation with two default key frames and event text. The cut cases below take prefixes
    // of this file.
    const std::string good = bytes(oneAnimation({Key{}, Key{}}, "[Stop];"));
    struct Case {
        const char* what;
        std::string file;
    };
    std::vector<Case> cases;
    AnimFile f = oneAnimation({Key{}});
    f.magic = 0x414E494E;
    cases.push_back({"another magic", bytes(f)});
    f = oneAnimation({Key{}});
    // Each declared count differs from what is actually written, and every such file is refused
    // instead of read past its end.
    f.anims[0].declaredKeys = 256;
    cases.push_back({"more than 255 key frames", bytes(f)});
    f = oneAnimation({Key{}});
    f.anims[0].declaredKeys = 0x08000000;
    cases.push_back({"key frames beyond the file", bytes(f)});
    f = oneAnimation({Key{}});
    f.declaredAnims = 3;
    cases.push_back({"animations beyond the file", bytes(f)});
    f = oneAnimation({Key{}});
    f.declaredBoxes = -1;
    cases.push_back({"a negative box count", bytes(f)});
    f = oneAnimation({Key{}});
    f.declaredBoxes = 0x10000000;
    cases.push_back({"boxes beyond the file", bytes(f)});
    cases.push_back({"an empty file", ""});
    cases.push_back({"only the magic", good.substr(0, 4)});
    // Each cut length is a byte count into good that ends inside the named part.
    cases.push_back({"cut in the set name", good.substr(0, 20)});
    cases.push_back({"cut in a key frame", good.substr(0, 41 + 32 + 40)});
    cases.push_back({"cut in the layer names", good.substr(0, 41 + 32 + 64 + 100)});
    cases.push_back({"cut in the box count", good.substr(0, 41 + 32 + 64 + 160 + 2)});
    for (const Case& c : cases) {
        AnimationSet set;
        EXPECT_FALSE(import(set, c.file)) << c.what;
        EXPECT_EQ(set.animationCount, 0u) << c.what;
        EXPECT_EQ(set.animations, nullptr) << c.what;
    }
    AnimationSet set;
    EXPECT_TRUE(import(set, good)) << "the uncut file loads";
    // Import0 returns false for a path that does not exist.
    EXPECT_FALSE(set.Import0("/nonexistent/folder/x.anim"));
}

TEST(SpriteLayoutTest, PackedFormReadsCellsAndCountsPagesToTheLargestUsed) {
    using spritefix::PackedSprite;
    const std::string tal = spritefix::packedTal({
        PackedSprite{48, 32, {{0, 3, 7, 1, 0}, {2 | 0xF8, 31 | 0xE0, 255, 2, 1}}, {}},
        PackedSprite{16, 16, {}, {}},
    });
    SpriteLayout layout;
    ASSERT_TRUE(layout.parse(reinterpret_cast<const unsigned char*>(tal.data()), tal.size()));
    EXPECT_EQ(layout.header.magic, 0x5354414Cu);
    EXPECT_EQ(layout.header.spriteCount, 2u);
    EXPECT_EQ(layout.header.cellForm, 1u);
    EXPECT_EQ(layout.header.fourth, 0x12345678u);
    ASSERT_EQ(layout.sprites.size(), 2u);
    const SpriteInfo& s = *layout.sprites[0];
    EXPECT_EQ(s.width, 48);
    EXPECT_EQ(s.height, 32);
    ASSERT_EQ(s.cellCount, 2);
    EXPECT_EQ(s.cells[0].page(), 0);
    EXPECT_EQ(s.cells[0].sourceColumn(), 3);
    EXPECT_EQ(s.cells[0].sourceRow, 7);
    EXPECT_EQ(s.cells[1].page(), 2) << "only the low 3 bits of the page";
    EXPECT_EQ(s.cells[1].sourceColumn(), 31) << "only the low 5 bits of the column";
    EXPECT_EQ(s.cells[1].sourceRow, 255);
    // The bounds span the cells' destination columns and rows: columns 1 to 2 and rows 0 to 1.
    EXPECT_EQ(std::vector<int>({s.minColumn, s.minRow, s.maxColumn, s.maxRow}), std::vector<int>({1, 0, 2, 1}));
    const SpriteInfo& empty = *layout.sprites[1];
    EXPECT_EQ(empty.cells, nullptr);
    // A sprite without cells keeps the starting bounds of 32, 32 and 0, 0 and has a null cell
    // array.
    EXPECT_EQ(std::vector<int>({empty.minColumn, empty.minRow, empty.maxColumn, empty.maxRow}),
              std::vector<int>({32, 32, 0, 0}));
    EXPECT_EQ(layout.pageCount(), 3) << "pages 0 and 2 used: three pages";
}

TEST(SpriteLayoutTest, GridFormPlacesCellsRowByRow) {
    using spritefix::GridSprite;
    const std::string tal = spritefix::gridTal({
        GridSprite{32, 16, {{1, 4, 5}, {9, 33, 0x1FF}}, {}},
        GridSprite{0x10030, 32, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, {}},
    });
    SpriteLayout layout;
    ASSERT_TRUE(layout.parse(reinterpret_cast<const unsigned char*>(tal.data()), tal.size()));
    const SpriteInfo& a = *layout.sprites[0];
    EXPECT_EQ(a.width, 32);
    ASSERT_EQ(a.cellCount, 2);
    // Cells are placed 16 wide, so a width of 32 holds two per row and the cells land at (0,0) and
    // (1,0).
    EXPECT_EQ(std::vector<int>({a.cells[0].destColumn, a.cells[0].destRow, a.cells[1].destColumn, a.cells[1].destRow}),
              std::vector<int>({0, 0, 1, 0}));
    EXPECT_EQ(a.cells[1].page(), 1);
    EXPECT_EQ(a.cells[1].sourceColumn(), 1);
    EXPECT_EQ(a.cells[1].sourceRow, 0xFF);
    const SpriteInfo& b = *layout.sprites[1];
    EXPECT_EQ(b.width, 0x30) << "the low 16 bits of the width: three cells to a row";
    // Width 0x10030 keeps 0x30 = 48, which holds three cells per row, so the fourth cell starts
    // row 1.
    EXPECT_EQ(std::vector<int>({b.cells[3].destColumn, b.cells[3].destRow}), std::vector<int>({0, 1}));
    EXPECT_EQ(std::vector<int>({b.minColumn, b.minRow, b.maxColumn, b.maxRow}), std::vector<int>({0, 0, 2, 1}));
    // The largest page used is 1, so there are two pages.
    EXPECT_EQ(layout.pageCount(), 2);
}

TEST(SpriteLayoutTest, MalformedLayoutsAreInvalid) {
    using spritefix::GridSprite;
    using spritefix::PackedSprite;
    const std::string good = spritefix::packedTal({PackedSprite{16, 16, {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, {}}});
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"another magic", spritefix::talHeader(0, 1, 0x5354414D)},
        {"a header cut short", good.substr(0, 10)},
        {"sprites beyond the file", spritefix::packedTal({}, 0x40000000)},
        {"cells beyond the file", spritefix::packedTal({PackedSprite{16, 16, {}, 0xFFFF}})},
        {"cut in a cell", good.substr(0, good.size() - 1)},
        {"a grid sprite narrower than a cell", spritefix::gridTal({GridSprite{15, 16, {{0, 0, 0}}, {}}})},
        {"grid cells beyond the file", spritefix::gridTal({GridSprite{16, 16, {}, 0x7FFFFFFF}})},
    };
    // Every case must fail, clear valid and leave no sprites.
    for (const Case& c : cases) {
        SpriteLayout layout;
        EXPECT_FALSE(layout.parse(reinterpret_cast<const unsigned char*>(c.file.data()), c.file.size())) << c.what;
        EXPECT_FALSE(layout.valid) << c.what;
        EXPECT_TRUE(layout.sprites.empty()) << c.what;
    }
    // Width 8 is narrower than a cell, but with no cells there is nothing to place.
    const std::string narrowEmpty = spritefix::gridTal({GridSprite{8, 8, {}, {}}});
    SpriteLayout layout;
    EXPECT_TRUE(layout.parse(reinterpret_cast<const unsigned char*>(narrowEmpty.data()), narrowEmpty.size()))
        << "a narrow grid sprite without cells is fine";
}
