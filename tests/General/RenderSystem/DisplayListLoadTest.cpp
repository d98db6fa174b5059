// Loading of display-list bodies, lists and material lists: layout, number
// conversion, baked transform, palettes, identifiers, refusals of damaged
// data, and the bounding volumes.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "General/Geometry/Math3DShapes.h"
#include "General/Math/Constants.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "tests/General/RenderSystem/DisplayListFixtures.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

using namespace DisplayListForGL;

namespace {

// A one-triangle body of positions: (0,0,0), (10,0,0), (0,20,0) pixels.
dlfix::Body triangleBody() {
    dlfix::Body b;
    // The format word is a set of attribute flags; 1 alone gives positions only, which the loader
    // insists on, since a body of format 8 without it is refused below.
    b.format = 1;
    b.vertices = dlfix::pixelVertex(0, 0) + dlfix::pixelVertex(10, 0) + dlfix::pixelVertex(0, 20);
    b.vertexCount = 3;
    b.indices = {0, 1, 2};
    // One range over all three indices; the list test shows the first field becoming the range's
    // primitiveType, and other tests change its material, first index and palette.
    b.ranges = {dlfix::Range{0, 0, 0, 3, 0, 3, {}}};
    return b;
}

// Loads a body on construction and releases it on destruction, so a test that stops at a failed
// ASSERT still frees what was loaded; result is the loader's return (1 loaded, 0 refused) and
// consumed the byte count it read.
struct Loaded {
    GraphicData data;
    unsigned int consumed = 0;
    int result = 0;
    explicit Loaded(const std::string& body) {
        result = LoadGraphicDataFromMemory(body.data(), unsigned(body.size()), data, &consumed);
    }
    ~Loaded() { data.release(); }
};

// Reads the 32-bit word at a byte offset within one vertex of the draw call's array; memcpy avoids
// assuming the address is aligned for int32_t. The tests read dc.vertices and dc.stride only after
// rtInit.
int32_t word(const DrawCallGData& dc, uint32_t vertex, uint32_t offset) {
    int32_t v;
    std::memcpy(&v, dc.vertices + vertex * dc.stride + offset, 4);
    return v;
}

// A live GL context is needed because rtInit creates GL buffer objects, as the non-zero
// vertexBuffer and indexBuffer checks show.
class DisplayListLoadTest : public qzk_test::GLContextTest {};

TEST_F(DisplayListLoadTest, MaterialEntriesOfTwoAndFiftyEightBytes) {
    dlfix::Body b = triangleBody();
    // Entry 0 is an absent material and entry 1 a present one with texture index 42; the single
    // range is pointed at the present one.
    b.materialEntries = {dlfix::absentMaterial(7), dlfix::presentMaterial(0, dlfix::materialRecord(1, 42, ""))};
    b.ranges[0].material = 1;
    const std::string bytes = dlfix::body(b);
    // The fixture's encoding is checked first, so a layout change shows here rather than as a load
    // failure: an absent entry takes 2 bytes, a present one 58.
    ASSERT_EQ(b.materialEntries[0].size(), 2u);
    ASSERT_EQ(b.materialEntries[1].size(), 58u);
    Loaded l(bytes);
    ASSERT_EQ(l.result, 1);
    // consumed equal to the whole length shows the loader stepped over both entry sizes exactly.
    EXPECT_EQ(l.consumed, bytes.size());
    ASSERT_EQ(l.data.materialCount, 2u);
    const Material& absent = l.data.materials[0];
    // An absent entry loads as a placeholder: flag set, texture index 0, no name and all 48
    // parameter bytes zero.
    EXPECT_TRUE(absent.flag);
    EXPECT_EQ(absent.textureIndex, 0u);
    EXPECT_EQ(absent.name, nullptr);
    EXPECT_EQ(std::string(48, '\0'), std::string(reinterpret_cast<const char*>(absent.parameters), 48));
    const Material& present = l.data.materials[1];
    EXPECT_FALSE(present.flag);
    EXPECT_EQ(present.textureIndex, 42u);
    EXPECT_EQ(present.name, nullptr);
    // The record's parameter bytes start at its first argument: here 1 at byte 0, up to 48 at byte
    // 47.
    EXPECT_EQ(present.parameters[0], 1);
    EXPECT_EQ(present.parameters[47], 48);
    // Loading keeps only the texture index; no texture object is attached yet.
    EXPECT_EQ(present.texture, nullptr);
}

TEST_F(DisplayListLoadTest, BodyWithoutMaterialsOrRangesLoads) {
    dlfix::Body b = triangleBody();
    // With no ranges and no material entries the body still loads, leaving both arrays null and
    // attributeNum, which counts ranges in the list test, at 0.
    b.ranges.clear();
    Loaded l(dlfix::body(b));
    ASSERT_EQ(l.result, 1);
    EXPECT_EQ(l.data.ranges, nullptr);
    EXPECT_EQ(l.data.materials, nullptr);
    EXPECT_EQ(l.data.attributeNum, 0u);
}

TEST_F(DisplayListLoadTest, NumberFormatsBecomeSixteenSixteen) {
    struct Case {
        uint32_t numberFormat;
        uint32_t stored;
        int32_t expected;
    };
    auto floatBits = [](float f) {
        uint32_t w;
        std::memcpy(&w, &f, 4);
        return w;
    };
    // The number format says how stored words become 16.16: 0 reads an IEEE float and scales by
    // 65536, rounding half away from zero (half a step gives 1 and -1); 12 is fixed point with 12
    // fraction bits, shifted up by 4 (4096 becomes 65536); 16 is already 16.16 and passes through.
    // Worked: 1.25 × 65536 = 81920.
    const Case cases[] = {
        {0, floatBits(0.5f / 65536.0f), 1},
        {0, floatBits(-0.5f / 65536.0f), -1},
        {0, floatBits(0.0f), 0},
        {0, floatBits(1.25f), 81920},
        {12, 4096, 65536},
        {12, uint32_t(-4096), -65536},
        {16, 12345, 12345},
        {16, uint32_t(-7), -7},
        // Beyond the 16.16 range a float takes the nearest end; not-a-number gives 0.
        {0, floatBits(1e6f), INT32_MAX},
        {0, floatBits(-1e6f), INT32_MIN},
        {0, floatBits(32768.0f), INT32_MAX},
        {0, floatBits(-32768.0f), INT32_MIN},
        {0, floatBits(std::nanf("")), 0},
        {0, floatBits(32767.5f), 32767 * 65536 + 32768},
    };
    // Worked edges: 32768.0 × 65536 = 2^31 is one past INT32_MAX and so saturates, while 32767.5
    // still fits as 32767 × 65536 + 32768. Each case builds a fresh one-vertex body.
    for (const Case& c : cases) {
        // Position x, normal x, u and the first weight carry the value.
        dlfix::Body b;
        // Flags 1, 2, 4, 16 and 32 give positions (12 bytes), normals (12), texture coordinates
        // (8), bone indices (4) and weights (16), which are the offsets checked below and sum to
        // the 52-byte stride.
        b.format = 1 | 2 | 4 | 16 | 32;
        b.numberFormat = c.numberFormat;
        std::string v;
        for (int i = 0; i < 3; ++i) dlfix::u32(v, i == 0 ? c.stored : 0);
        for (int i = 0; i < 3; ++i) dlfix::u32(v, i == 0 ? c.stored : 0);
        for (int i = 0; i < 2; ++i) dlfix::u32(v, i == 0 ? c.stored : 0);
        // Four raw bone-index bytes at offset 32, which must come through unconverted.
        v += std::string{1, 2, 3, 4};
        for (int i = 0; i < 4; ++i) dlfix::u32(v, i == 0 ? c.stored : 0);
        b.vertices = v;
        b.vertexCount = 1;
        Loaded l(dlfix::body(b));
        ASSERT_EQ(l.result, 1);
        l.data.drawCall.rtInit(l.data);
        const DrawCallGData& dc = l.data.drawCall;
        EXPECT_EQ(dc.stride, 52u);
        EXPECT_EQ(dc.normalOffset, 12u);
        EXPECT_EQ(dc.texCoordOffset, 24u);
        EXPECT_EQ(dc.boneIndexOffset, 32u);
        EXPECT_EQ(dc.boneWeightOffset, 36u);
        // Offsets 0, 12, 24 and 36 are the first words of the position, normal, texture coordinate
        // and weight, the four converted attributes.
        for (uint32_t offset : {0u, 12u, 24u, 36u})
            EXPECT_EQ(word(dc, 0, offset), c.expected) << "format " << c.numberFormat << " offset " << offset;
        EXPECT_EQ(0, std::memcmp(dc.vertices + 32, "\1\2\3\4", 4)) << "bone indices are never converted";
    }
}

TEST_F(DisplayListLoadTest, ScaleAndTranslationAreBakedIntoPositions) {
    dlfix::Body b = triangleBody();
    // Positions are stored as position × scale + translation in 16.16.
    b.scale = 2.0f;
    b.translation[0] = 1.0f;
    b.vertices = dlfix::pixelVertex(1, 0) + dlfix::pixelVertex(-3, 5, 7) + dlfix::pixelVertex(0, 0);
    Loaded l(dlfix::body(b));
    ASSERT_EQ(l.result, 1);
    l.data.drawCall.rtInit(l.data);
    const DrawCallGData& dc = l.data.drawCall;
    // Worked: vertex 0 has x 1, so 1 × 2 + 1 = 3, and 3 × 65536 = 196608; y stays 0 because only
    // the x translation is set.
    EXPECT_EQ(word(dc, 0, 0), 196608);
    EXPECT_EQ(word(dc, 0, 4), 0);
    // Vertex 1: x = -3 × 2 + 1 = -5, y = 5 × 2 = 10, z = 7 × 2 = 14, each times 65536; vertex 2
    // below gets x = 0 × 2 + 1 = 1.
    EXPECT_EQ(word(dc, 1, 0), -6 * 65536 + 65536);
    EXPECT_EQ(word(dc, 1, 4), 10 * 65536);
    EXPECT_EQ(word(dc, 1, 8), 14 * 65536);
    EXPECT_EQ(word(dc, 2, 0), 65536);
    // rtInit also created both buffer objects without raising a GL error.
    EXPECT_NE(dc.vertexBuffer, 0u);
    EXPECT_NE(dc.indexBuffer, 0u);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

// A translation far beyond the 16.16 range moves the positions to the end
// of the range instead of wrapping round to the other side.
TEST_F(DisplayListLoadTest, OutOfRangeTranslationSaturates) {
    struct Case {
        float translation;
        int32_t x;
    };
    // With every vertex at the origin, x is the converted translation alone, so 1e6 and -1e6 clamp
    // to the int32 ends and NaN gives 0, as the number conversion does.
    for (const Case& c : {Case{1e6f, INT32_MAX}, Case{-1e6f, INT32_MIN}, Case{std::nanf(""), 0}}) {
        SCOPED_TRACE(c.translation);
        dlfix::Body b = triangleBody();
        b.translation[0] = c.translation;
        b.vertices = dlfix::pixelVertex(0, 0) + dlfix::pixelVertex(0, 0) + dlfix::pixelVertex(0, 0);
        Loaded l(dlfix::body(b));
        ASSERT_EQ(l.result, 1);
        l.data.drawCall.rtInit(l.data);
        for (int v = 0; v < 3; ++v) EXPECT_EQ(word(l.data.drawCall, v, 0), c.x);
    }
}

TEST_F(DisplayListLoadTest, ShortPaletteIsFilledWith255) {
    dlfix::Body b = triangleBody();
    // Each stored palette is widened to maxPaletteSize bytes.
    b.maxPaletteSize = 8;
    b.ranges[0].palette = {4, 5, 6};
    b.ranges.push_back(dlfix::Range{0, 0, 0, 3, 0, 3, {}});
    Loaded l(dlfix::body(b));
    ASSERT_EQ(l.result, 1);
    // The three stored entries come first and the other five are 255.
    const uint8_t expected[8] = {4, 5, 6, 255, 255, 255, 255, 255};
    ASSERT_NE(l.data.ranges[0].palette, nullptr);
    EXPECT_EQ(0, std::memcmp(l.data.ranges[0].palette, expected, 8));
    // A range that stores no palette keeps a null pointer rather than a block of 255.
    EXPECT_EQ(l.data.ranges[1].palette, nullptr);
}

TEST_F(DisplayListLoadTest, LongPaletteCopiesAtMostItsSize) {
    dlfix::Body b = triangleBody();
    b.maxPaletteSize = 2;
    // Five stored entries against a size of 2: only the first two are kept.
    b.ranges[0].palette = {9, 8, 7, 6, 5};
    const std::string bytes = dlfix::body(b);
    Loaded l(bytes);
    ASSERT_EQ(l.result, 1);
    // Yet consumed covers the whole body, so the three surplus entries are skipped rather than
    // read as the next field.
    EXPECT_EQ(l.consumed, bytes.size());
    EXPECT_EQ(l.data.ranges[0].palette[0], 9);
    EXPECT_EQ(l.data.ranges[0].palette[1], 8);
}

TEST_F(DisplayListLoadTest, IdentifiersCountFromOneAfterReset) {
    // The identifier counter outlives each load, so it is reset first; otherwise earlier tests
    // would decide the numbers.
    ResetDrawCallID();
    Loaded a(dlfix::body(triangleBody()));
    Loaded b(dlfix::body(triangleBody()));
    EXPECT_EQ(a.data.drawCallID, 1u);
    EXPECT_EQ(b.data.drawCallID, 2u);
    // GetCurrentDrawCallID returns the last identifier handed out and GenDrawCallID hands out the
    // next, with GetDrawCallStride reporting 1.
    EXPECT_EQ(GetCurrentDrawCallID(), 2u);
    EXPECT_EQ(GenDrawCallID(), 3u);
    EXPECT_EQ(GetDrawCallStride(), 1u);
}

TEST_F(DisplayListLoadTest, DamagedBodiesAreRefused) {
    struct Case {
        const char* what;
        void (*damage)(dlfix::Body&);
    };
    // Each case spoils one field of the good triangle body; both entry points must refuse it and
    // leave nothing allocated.
    const Case cases[] = {
        {"vertex count past the end", [](dlfix::Body& b) { b.storedVertexCount = 10; }},
        {"huge vertex count", [](dlfix::Body& b) { b.storedVertexCount = 0x7fffffff; }},
        {"index count past the end", [](dlfix::Body& b) { b.storedIndexCount = 200; }},
        {"stride field differs from the flags'", [](dlfix::Body& b) { b.stride = 16; }},
        {"no positions", [](dlfix::Body& b) { b.format = 8; b.vertices = std::string(12, '\0'); }},
        {"index size 4", [](dlfix::Body& b) { b.indexSize = 4; }},
        {"range past the indices", [](dlfix::Body& b) { b.ranges[0].firstIndex = 1; }},
        {"index at the vertex count", [](dlfix::Body& b) { b.indices[2] = 3; }},
        {"material index at the material count",
         [](dlfix::Body& b) {
             // With one material entry, index 1 is one past the end.
             b.materialEntries = {dlfix::absentMaterial(0)};
             b.ranges[0].material = 1;
         }},
        {"palette past the end",
         [](dlfix::Body& b) {
             b.maxPaletteSize = 4;
             b.ranges[0].palette = std::vector<uint8_t>(1000, 1);
         }},
    };
    for (const Case& c : cases) {
        dlfix::Body b = triangleBody();
        c.damage(b);
        std::string bytes = dlfix::body(b);
        // The 1000-entry palette is encoded in full, then 500 bytes are cut so its end lies beyond
        // the data.
        if (std::string(c.what) == "palette past the end") bytes.resize(bytes.size() - 500);
        GraphicData data;
        // On refusal the reference overload must leave every pointer null, so the caller has
        // nothing to free.
        EXPECT_EQ(LoadGraphicDataFromMemory(bytes.data(), unsigned(bytes.size()), data, nullptr), 0) << c.what;
        EXPECT_EQ(data.drawCall.vertices, nullptr) << c.what;
        EXPECT_EQ(data.ranges, nullptr) << c.what;
        EXPECT_EQ(data.materials, nullptr) << c.what;
        GraphicData* allocated = nullptr;
        // The allocating overload must leave the out pointer null on refusal.
        EXPECT_EQ(LoadGraphicDataFromMemory(bytes.data(), unsigned(bytes.size()), &allocated), 0) << c.what;
        EXPECT_EQ(allocated, nullptr) << c.what;
    }
}

TEST_F(DisplayListLoadTest, EveryTruncationIsRefused) {
    dlfix::Body b = triangleBody();
    // A named material and a palette put every kind of field into the body, so every kind is cut
    // somewhere.
    b.materialEntries = {dlfix::presentMaterial(1, dlfix::materialRecord(3, 1, "wood.tga"))};
    b.maxPaletteSize = 2;
    b.ranges[0].palette = {1};
    const std::string bytes = dlfix::body(b);
    // Every prefix shorter than the body, zero bytes included, must be refused.
    for (size_t n = 0; n < bytes.size(); ++n) {
        GraphicData data;
        EXPECT_EQ(LoadGraphicDataFromMemory(bytes.data(), unsigned(n), data, nullptr), 0) << n;
    }
    // The uncut bytes still load, so the prefixes failed only because of the cut.
    Loaded whole(bytes);
    ASSERT_EQ(whole.result, 1);
    EXPECT_STREQ(whole.data.materials[0].name, "wood.tga");
}

class DisplayListFileTest : public DisplayListLoadTest {
protected:
    // Writes the bytes to a file in the test's own temporary folder and returns its path.
    std::string put(const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(qzk_test::writeFile(folder.path() / name, bytes));
        return folder.file(name);
    }
    qzk_test::TempFolder folder;
};

TEST_F(DisplayListFileTest, ListOfTwoBlobsLoadsInOrder) {
    dlfix::Body second = triangleBody();
    // The second body differs in skip and in a second range of primitive type 1, so a swap of
    // order would show.
    second.skip = 5;
    second.ranges.push_back(dlfix::Range{1, 0, 0, 3, 0, 3, {}});
    const std::string path = put("two.dcgd", dlfix::list({dlfix::blob(triangleBody()), dlfix::blob(second)}));
    GraphicData* list = nullptr;
    unsigned int count = 0;
    // count reports the number of bodies and list holds them in file order; DeleteGraphicDataList
    // frees them together.
    ASSERT_TRUE(LoadGraphicDataListFromFile(path.c_str(), &list, &count));
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(list[0].skip, 0u);
    EXPECT_EQ(list[1].skip, 5u);
    EXPECT_EQ(list[1].attributeNum, 2u);
    EXPECT_EQ(list[1].ranges[1].primitiveType, 1);
    DeleteGraphicDataList(list, count);
}

TEST_F(DisplayListFileTest, ListResults) {
    std::string badSecond = dlfix::blob(triangleBody());
    // Spoiling the first byte of the second blob must fail the whole list, not return the first
    // body alone.
    badSecond[0] = 'X';
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        unsigned int count;
    };
    const Case cases[] = {
        {"empty list", dlfix::list({}), true, 0},
        {"bad second blob", dlfix::list({dlfix::blob(triangleBody()), badSecond}), false, 0},
        {"wrong tag", "DCGX" + dlfix::list({}).substr(4), false, 0},
        {"count past the end", dlfix::list({dlfix::blob(triangleBody())}).substr(0, 8) + std::string(8, 'x'), false, 0},
        {"empty file", "", false, 0},
    };
    for (const Case& c : cases) {
        const std::string path = put("l.dcgd", c.bytes);
        // Sentinel values show the loader writes both outputs whatever the outcome: count becomes
        // the expected count and, on failure, list becomes null.
        GraphicData* list = reinterpret_cast<GraphicData*>(1);
        unsigned int count = 77;
        EXPECT_EQ(LoadGraphicDataListFromFile(path.c_str(), &list, &count), c.ok) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        if (!c.ok) {
            EXPECT_EQ(list, nullptr) << c.what;
        }
        // DeleteGraphicDataList is handed whatever came back, a null list with count 0 included.
        DeleteGraphicDataList(list, count);
    }
    GraphicData* list = nullptr;
    unsigned int count = 0;
    // A missing file and a null path fail too.
    EXPECT_FALSE(LoadGraphicDataListFromFile(folder.file("missing").c_str(), &list, &count));
    EXPECT_FALSE(LoadGraphicDataListFromFile(nullptr, &list, &count));
}

TEST_F(DisplayListFileTest, SingleBodyFile) {
    GraphicData* data = nullptr;
    const std::string path = put("one.body", dlfix::body(triangleBody()));
    ASSERT_EQ(LoadGraphicDataFromFile(path.c_str(), &data), 1);
    EXPECT_EQ(data->drawCall.vertexCount, 3u);
    DeleteGraphicData(data);
    // A failed single-body load leaves the out pointer as it was: the sentinel 8 survives both an
    // empty file and a null path.
    GraphicData* untouched = reinterpret_cast<GraphicData*>(8);
    EXPECT_EQ(LoadGraphicDataFromFile(put("empty.body", "").c_str(), &untouched), 0);
    EXPECT_EQ(LoadGraphicDataFromFile(nullptr, &untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<GraphicData*>(8));
}

TEST_F(DisplayListFileTest, MaterialLists) {
    // A material list is the tag MTLY, a 32-bit count and that many records back to back.
    std::string good = "MTLY";
    dlfix::u32(good, 2);
    good += dlfix::materialRecord(0, 3, "") + dlfix::materialRecord(10, 4, "kart.tga");
    Material* list = nullptr;
    unsigned int count = 0;
    ASSERT_TRUE(LoadMaterialListFromFile(put("m.mtly", good).c_str(), &list, &count));
    ASSERT_EQ(count, 2u);
    // An empty name loads as a null pointer, not an empty string.
    EXPECT_EQ(list[0].name, nullptr);
    EXPECT_EQ(list[0].textureIndex, 3u);
    EXPECT_STREQ(list[1].name, "kart.tga");
    EXPECT_FALSE(list[1].flag);
    EXPECT_EQ(list[1].parameters[0], 10);
    // Each material owns its name, so release runs per entry before the array itself is deleted.
    for (unsigned i = 0; i < count; ++i) list[i].release();
    delete[] list;
    // A wrong tag and a list cut 3 bytes short both fail, setting list to null and count to 0.
    for (const std::string& bad : {std::string("MTLX") + good.substr(4), good.substr(0, good.size() - 3)}) {
        EXPECT_FALSE(LoadMaterialListFromFile(put("b.mtly", bad).c_str(), &list, &count));
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(count, 0u);
    }
}

TEST_F(DisplayListLoadTest, StringReaders) {
    std::string bytes;
    // Two records: length 3 with "abc" and its terminator, then length 0 with no bytes after it.
    dlfix::u32(bytes, 3);
    bytes += std::string("abc") + '\0';
    dlfix::u32(bytes, 0);
    const void* end = bytes.data() + bytes.size();
    const void* cursor = bytes.data();
    char* text = nullptr;
    // The length excludes the terminating zero, so the first record spans 4 + 4 bytes.
    ASSERT_TRUE(ReadStringHeap(cursor, end, text));
    EXPECT_STREQ(text, "abc");
    // RelaseStringHeap frees the text and nulls the caller's pointer.
    RelaseStringHeap(text);
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(ReadStringHeap(cursor, end, text));
    // A zero length yields a null pointer and consumes only the length word.
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(cursor, end);
    cursor = bytes.data();
    std::string s;
    ASSERT_TRUE(ReadFromMemory(s, cursor, end));
    EXPECT_EQ(s, "abc");
    // ReadFromMemory reads the same layout into a std::string and moves the cursor over all 8
    // bytes.
    EXPECT_EQ(cursor, static_cast<const void*>(bytes.data() + 8));
    ASSERT_TRUE(ReadFromMemory(s, cursor, end));
    EXPECT_EQ(s, "");
    EXPECT_EQ(cursor, end);
    uint32_t word = 0;
    cursor = bytes.data();
    // ReadByteFromMemory copies the given count of raw bytes and advances by that count.
    ASSERT_TRUE(ReadByteFromMemory(&word, cursor, end, 4));
    EXPECT_EQ(word, 3u);
    EXPECT_EQ(cursor, static_cast<const void*>(bytes.data() + 4));
}

// Every cut of a string record, and lengths that pass the end, are refused
// without reading past the bytes (each case is copied into a buffer of its
// own size, so the address sanitizer sees any read beyond it) and without
// moving the cursor or filling the output.
TEST_F(DisplayListLoadTest, StringReadersRefuseTruncatedBytes) {
    std::string whole;
    dlfix::u32(whole, 5);
    whole += std::string("wheel") + '\0';
    std::vector<std::string> cases;
    // Cuts of 0 to 9 bytes of the 10-byte record for "wheel".
    for (size_t cut = 0; cut < whole.size(); ++cut) cases.push_back(whole.substr(0, cut));
    // Lengths from just past the text up to the top of the 32-bit range, each claiming more than
    // the six bytes present once the terminator is counted.
    for (uint32_t length : {6u, 7u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        std::string b;
        dlfix::u32(b, length);
        cases.push_back(b + "wheel" + '\0');
    }
    for (const std::string& c : cases) {
        // A vector of exactly the case's size, so any read past the end falls outside the
        // allocation.
        std::vector<uint8_t> owned(c.begin(), c.end());
        const uint8_t* begin = owned.data();
        const void* end = begin + owned.size();
        const void* cursor = begin;
        // Sentinel 1 shows that a refusal writes null to the output.
        char* text = reinterpret_cast<char*>(1);
        EXPECT_FALSE(ReadStringHeap(cursor, end, text)) << c.size();
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(cursor, static_cast<const void*>(begin));
        std::string s = "kept";
        EXPECT_FALSE(ReadFromMemory(s, cursor, end)) << c.size();
        EXPECT_EQ(s, "kept");
        EXPECT_EQ(cursor, static_cast<const void*>(begin));
    }
    uint8_t two[2] = {1, 2};
    uint32_t word = 77;
    const void* cursor = two;
    // Asking for 4 bytes with 2 left is refused without touching the word or the cursor.
    EXPECT_FALSE(ReadByteFromMemory(&word, cursor, two + 2, 4));
    EXPECT_EQ(word, 77u);
    EXPECT_EQ(cursor, static_cast<const void*>(two));
}

// A list's bounds are the shapes' box itself (one definition): the box's
// own operations take it. Worked by hand from the corners (-2, 0, -5) and
// (4, 6, 1): centres 1, 3, -2 and half-extents 3 on every axis.
TEST_F(DisplayListLoadTest, AListsBoundsAreTheShapesBox) {
    dlfix::Body b;
    b.format = 1;
    b.vertices = dlfix::pixelVertex(-2, 0, 1) + dlfix::pixelVertex(4, 6, 1) + dlfix::pixelVertex(1, 3, -5);
    b.vertexCount = 3;
    b.indices = {0, 1, 2};
    b.ranges = {dlfix::Range{0, 0, 0, 3, 0, 3, {}}};
    Loaded l(dlfix::body(b));
    ASSERT_EQ(l.result, 1);
    l.data.drawCall.rtInit(l.data);
    // Range 0's box has corners (-2, 0, -5) and (4, 6, 1) from the three vertices.
    const Math3D::aabb box = ComputeAxisAlignedBoundingBox(&l.data, 0u);
    // scaling keeps the centre and doubles the half-extents: centre (1, 3, -2) with half-extent 6
    // gives (-5, -3, -8) to (7, 9, 4).
    const Math3D::aabb doubled = box.scaling(Fixed(2));
    EXPECT_EQ(doubled.min, Math3D::vec3(Fixed(-5), Fixed(-3), Fixed(-8)));
    EXPECT_EQ(doubled.max, Math3D::vec3(Fixed(7), Fixed(9), Fixed(4)));
    const Math3D::aabb both[2] = {box, Math3D::aabb{{Fixed(3), Fixed(-7), Fixed(0)}, {Fixed(5), Fixed(1), Fixed(2)}}};
    // coumputeAabb takes the union: the least minimum (-2, -7, -5) and the greatest maximum (5, 6,
    // 2).
    const Math3D::aabb enclosing = Math3D::aabb::coumputeAabb(both, 2);
    EXPECT_EQ(enclosing.min, Math3D::vec3(Fixed(-2), Fixed(-7), Fixed(-5)));
    EXPECT_EQ(enclosing.max, Math3D::vec3(Fixed(5), Fixed(6), Fixed(2)));
}

TEST_F(DisplayListLoadTest, BoundingBoxesAndSpheres) {
    dlfix::Body b;
    b.format = 1;
    // The fourth vertex (100, 100, 100) is never indexed, so only the whole-list box sees it.
    b.vertices = dlfix::pixelVertex(-2, 0, 1) + dlfix::pixelVertex(4, 6, 1) + dlfix::pixelVertex(1, 3, -5) +
                 dlfix::pixelVertex(100, 100, 100);
    b.vertexCount = 4;
    // Indices repeat vertices 0 and 1, which the sphere must not weight twice.
    b.indices = {0, 1, 2, 1, 0, 1};
    b.ranges = {dlfix::Range{0, 0, 0, 6, 0, 3, {}}, dlfix::Range{0, 0, 6, 0, 0, 0, {}}};
    Loaded l(dlfix::body(b));
    ASSERT_EQ(l.result, 1);
    l.data.drawCall.rtInit(l.data);
    Math3D::aabb box = ComputeAxisAlignedBoundingBox(&l.data, 0u);
    EXPECT_EQ(box, (Math3D::aabb{{Fixed(-2), Fixed(0), Fixed(-5)}, {Fixed(4), Fixed(6), Fixed(1)}}));
    // Without a range argument the box covers every vertex, indexed or not, reaching 100 on x.
    box = ComputeAxisAlignedBoundingBox(&l.data);
    EXPECT_EQ(box.max.x, Fixed(100));
    // An empty range gives the box from REAL_MIN to REAL_MAX, not the default one.
    const Math3D::aabb empty = ComputeAxisAlignedBoundingBox(&l.data, 1u);
    EXPECT_EQ(empty, (Math3D::aabb{{REAL_MIN, REAL_MIN, REAL_MIN}, {REAL_MAX, REAL_MAX, REAL_MAX}}));
    // A range index past the list, or a null list, gives the default box.
    EXPECT_EQ(ComputeAxisAlignedBoundingBox(&l.data, 2u), Math3D::aabb{});
    EXPECT_EQ(ComputeAxisAlignedBoundingBox(static_cast<const GraphicData*>(nullptr)), Math3D::aabb{});

    // Range sphere: the three distinct vertices once each, in double.
    const double p[3][3] = {{-2, 0, 1}, {4, 6, 1}, {1, 3, -5}};
    // Centre (-2 + 4 + 1)/3 = 1, (0 + 6 + 3)/3 = 3, (1 + 1 - 5)/3 = -1; radius √22 ≈ 4.69, the
    // first two points being 22 away squared and the third 16.
    double c[3] = {0, 0, 0};
    for (const auto& q : p)
        for (int k = 0; k < 3; ++k) c[k] += q[k] / 3.0;
    double r = 0;
    for (const auto& q : p)
        r = std::max(r, std::sqrt((q[0] - c[0]) * (q[0] - c[0]) + (q[1] - c[1]) * (q[1] - c[1]) +
                                  (q[2] - c[2]) * (q[2] - c[2])));
    const Sphere s = ComputeAxisBoundingSphere(&l.data, 0u);
    // The sphere's raw values are compared at 4096 per unit, allowing one raw step of rounding.
    EXPECT_NEAR(s.x.raw(), c[0] * 4096, 1.0);
    EXPECT_NEAR(s.y.raw(), c[1] * 4096, 1.0);
    EXPECT_NEAR(s.z.raw(), c[2] * 4096, 1.0);
    EXPECT_NEAR(s.radius.raw(), r * 4096, 1.0);
    EXPECT_EQ(ComputeAxisBoundingSphere(&l.data, 1u), Sphere{}) << "no vertex: the zero sphere";
    // A range index past the list also gives the zero sphere.
    EXPECT_EQ(ComputeAxisBoundingSphere(&l.data, 5u), Sphere{});
}

}  // namespace
