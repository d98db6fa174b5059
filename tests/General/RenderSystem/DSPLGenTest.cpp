// The display-list generator and its writer tool: welding, triangle
// identity, strip winding, short ranges, colour expansion, bone palettes,
// strips covering the same triangles, the written formats read back by the
// loaders, and tool output drawn like its source.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "General/RenderSystem/DSPLGen/DSPLGen.h"
#include "General/RenderSystem/DSPLGen/NvTriStrip.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

using namespace DSPLGen;

namespace {

using Tri = std::array<float, 9>;  // three corner positions

// A triangle with its corners rotated so that the smallest comes first
// (keeping the winding), as corner positions.
Tri canonical(const std::array<std::array<float, 3>, 3>& c) {
    // std::array's < compares x, then y, then z, so the first corner is the smallest; rotating
    // rather than sorting keeps the winding, so a flipped triangle never matches its original.
    int first = 0;
    for (int k = 1; k < 3; ++k)
        if (c[k] < c[first]) first = k;
    Tri t;
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) t[3 * k + j] = c[(first + k) % 3][j];
    return t;
}

// The non-degenerate triangles a list or strip draws, decoded here from the
// primitive rule (odd strip triangles swap their first two corners).
std::multiset<Tri> drawnTriangles(const DSPLGen::DrawCallGData& d) {
    // A multiset, so a triangle drawn twice counts twice and comparing before with after catches
    // lost and doubled triangles alike.
    std::multiset<Tri> out;
    for (const DSPLGen::AttributeRange& r : d.ranges) {
        auto corner = [&](size_t k) {
            // at() throws on an index or vertex out of range, so a broken output fails the test
            // instead of reading past the buffers.
            const float* p = d.vertices.at(d.indices.at(r.firstIndex + k)).position;
            return std::array<float, 3>{p[0], p[1], p[2]};
        };
        auto add = [&](size_t a, size_t b, size_t c) {
            const uint16_t ia = d.indices[r.firstIndex + a], ib = d.indices[r.firstIndex + b], ic = d.indices[r.firstIndex + c];
            // Drops triangles with two equal indices, the joins strips use, but keeps distinct
            // indices that share a position.
            if (ia == ib || ib == ic || ia == ic) return;
            out.insert(canonical({corner(a), corner(b), corner(c)}));
        };
        // Type 0 is read as a list in steps of three, any other type as a strip, so strip (0, 1,
        // 2, 3) yields (0, 1, 2) and (2, 1, 3); a trailing partial triangle is ignored.
        if (r.primitiveType == 0) {
            for (size_t k = 0; k + 2 < r.indexCount; k += 3) add(k, k + 1, k + 2);
        } else {
            for (size_t k = 0; k + 2 < r.indexCount; ++k) (k % 2 == 0) ? add(k, k + 1, k + 2) : add(k + 1, k, k + 2);
        }
    }
    return out;
}

// A grid of w x h quads as one list range, positions (x, y, 0).
OriDrawCallGData gridMesh(int w, int h) {
    // Every quad gets six unshared vertices, triangles (x, y), (x + 1, y), (x, y + 1) and (x, y +
    // 1), (x + 1, y), (x + 1, y + 1), so welding has shared corners to merge; w x h quads give 6 w
    // h vertices.
    OriDrawCallGData m;
    auto vertex = [&](int x, int y) { m.positions.push_back({float(x), float(y), 0.0f}); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            vertex(x, y), vertex(x + 1, y), vertex(x, y + 1);
            vertex(x, y + 1), vertex(x + 1, y), vertex(x + 1, y + 1);
        }
    DSPLGen::AttributeRange r;
    // Only the count is set; the range keeps its default primitive type, which the grid tests
    // treat as a list.
    r.vertexCount = uint32_t(m.positions.size());
    m.ranges.push_back(r);
    return m;
}

TEST(DSPLGenTest, IdenticalVerticesWeldAndTheDegenerateTriangleGoes) {
    OriDrawCallGData m;
    // The first three positions are equal, so they weld to vertex 0 and form a degenerate triangle
    // (0, 0, 0) ahead of the real one.
    m.positions = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    DSPLGen::AttributeRange r;
    r.vertexCount = 6;
    m.ranges.push_back(r);
    DSPLGen::DrawCallGData d;
    ASSERT_TRUE(generateDrawCall(m, d, true));
    EXPECT_EQ(d.vertices.size(), 4u);
    EXPECT_EQ(d.indices, (std::vector<uint16_t>{0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(d.vertexFormat, 1u);
    EXPECT_EQ(d.numberFormat, 16u);
    // The true last argument lets the conversion drop the degenerate triangle, leaving one range
    // of 3 indices.
    ASSERT_TRUE(convertAllPrimitiveToTriangleList(d, true, false, true));
    ASSERT_EQ(d.ranges.size(), 1u);
    EXPECT_EQ(d.ranges[0].indexCount, 3u);
    EXPECT_EQ(d.vertices.size(), 3u) << "the welded vertex is no longer used";
    EXPECT_FALSE(convertAllPrimitiveToTriangleList(d, true, false, false)) << "one list range: nothing to do";
}

TEST(DSPLGenTest, TrianglesAreEqualInAnyRotationOfTheSameWinding) {
    EXPECT_TRUE((Triangle{1, 2, 3} == Triangle{2, 3, 1}));
    EXPECT_TRUE((Triangle{1, 2, 3} == Triangle{3, 1, 2}));
    // Swapping two corners flips the winding, so (1, 3, 2) is a different triangle though it uses
    // the same indices.
    EXPECT_FALSE((Triangle{1, 2, 3} == Triangle{1, 3, 2}));
    EXPECT_TRUE((Triangle{4, 4, 5}.isDegenerate()));
    TriangleHashTable table;
    EXPECT_TRUE(table.add({1, 2, 3}));
    // add returns false when an equal triangle in any rotation is already present; clear empties
    // the table so (1, 2, 3) goes in again.
    EXPECT_FALSE(table.add({2, 3, 1}));
    EXPECT_TRUE(table.add({1, 3, 2}));
    table.clear();
    EXPECT_TRUE(table.add({1, 2, 3}));
}

TEST(DSPLGenTest, StripConvertsWithAlternatingWinding) {
    OriDrawCallGData m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    DSPLGen::AttributeRange r;
    r.primitiveType = 1;
    r.vertexCount = 4;
    m.ranges.push_back(r);
    DSPLGen::DrawCallGData d;
    generateDrawCall(m, d, true);
    ASSERT_TRUE(convertAllPrimitiveToTriangleList(d, true, false, false));
    // The second strip triangle (1, 2, 3) swaps its first two corners to (2, 1, 3), so both keep
    // the winding of the first.
    EXPECT_EQ(d.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    ASSERT_EQ(d.ranges.size(), 1u);
    EXPECT_EQ(d.ranges[0].primitiveType, 0u);
    // With a single range the range-local indices match the global ones and all four vertices stay
    // in the range.
    EXPECT_EQ(d.ranges[0].localIndices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(d.ranges[0].vertexCount, 4u);
}

TEST(DSPLGenTest, ShortRanges) {
    OriDrawCallGData m;
    for (int i = 0; i < 7; ++i) m.positions.push_back({float(i), float(i * i), 0});
    DSPLGen::AttributeRange r;
    r.vertexCount = 7;
    m.ranges.push_back(r);
    DSPLGen::DrawCallGData d;
    // Seven list vertices are two triangles and one spare, so a warning is printed and the range
    // count is rounded down to 6.
    const std::string printed = qzk_test::captureStdout([&] { generateDrawCall(m, d, true); });
    EXPECT_EQ(printed, "indexCount is not multiple of 3!\n");
    EXPECT_EQ(d.ranges[0].indexCount, 6u);
    EXPECT_EQ(d.indices.size(), 7u) << "the extra index stays";
}

TEST(DSPLGenDeathTest, StripOfTwoStops) {
    OriDrawCallGData m;
    m.positions = {{0, 0, 0}, {1, 0, 0}};
    DSPLGen::AttributeRange r;
    r.primitiveType = 1;
    r.vertexCount = 2;
    m.ranges.push_back(r);
    DSPLGen::DrawCallGData d;
    // Two strip vertices draw no triangle, so the range would have zero indices, and
    // generateDrawCall stops on that assertion.
    EXPECT_DEATH(generateDrawCall(m, d, true), "newAttr.indexCount != 0");
}

TEST(DSPLGenTest, FifteenBitColours) {
    struct Case {
        uint16_t c;
        Color32 expected;
    };
    const Case cases[] = {
        {0x7fff, {255, 255, 255, 255}}, {16, {131, 0, 0, 255}}, {16 << 5, {0, 131, 0, 255}}, {1 << 10, {0, 0, 8, 255}},
    };
    for (const Case& c : cases) {
        // Independent: channel / 31 x 255, truncated.
        EXPECT_EQ(expandColor15(c.c), c.expected) << c.c;
        OriDrawCallGData m = gridMesh(1, 1);
        m.colorPresent = 1;
        m.color15 = c.c;
        // Both the mesh colour and per-vertex colours are set, so the draw call colour and the
        // first vertex colour are checked.
        m.colors15.assign(m.positions.size(), c.c);
        DSPLGen::DrawCallGData d;
        generateDrawCall(m, d, true);
        EXPECT_EQ(d.color, c.expected);
        EXPECT_EQ(d.vertices[0].color, c.expected);
        // Colour adds 8 to the position-only format 1, giving 9.
        EXPECT_EQ(d.vertexFormat, 9u);
    }
}

TEST(DSPLGenTest, SeventyBonesSplitIntoPalettesOfAtMostSixtyFour) {
    OriDrawCallGData m;
    // Triangle b has all three corners on bone b with weight 0.75 and bone b + 1 modulo 70 with
    // 0.25: 70 bones, more than one 64-entry palette holds.
    for (int b = 0; b < 70; ++b) {
        for (int k = 0; k < 3; ++k) {
            m.positions.push_back({float(b), float(k == 1), float(k == 2)});
            m.boneIndices.push_back({uint8_t(b), uint8_t((b + 1) % 70), 0, 0});
            m.boneWeights.push_back({0.75f, 0.25f, 0, 0});
        }
    }
    DSPLGen::AttributeRange r;
    r.vertexCount = uint32_t(m.positions.size());
    m.ranges.push_back(r);
    DSPLGen::DrawCallGData d;
    generateDrawCall(m, d, true);
    const std::vector<MeshVertex> source = d.vertices;
    ASSERT_TRUE(optimizeSkinningMeshDrawCall(d, false, 0));
    // 70 bones cannot share one palette of at most 64, so there must be two or more ranges.
    ASSERT_GE(d.ranges.size(), 2u);
    std::set<int> covered;
    for (const DSPLGen::AttributeRange& range : d.ranges) {
        EXPECT_LE(range.palette.size(), 64u);
        EXPECT_TRUE(std::is_sorted(range.palette.begin(), range.palette.end()));
        for (uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
            const MeshVertex& v = d.vertices[d.indices[i]];
            ASSERT_LT(v.boneIndex[0], range.palette.size());
            ASSERT_LT(v.boneIndex[1], range.palette.size());
            // The palette slot names the vertex's original bone.
            const int bone = range.palette[v.boneIndex[0]];
            EXPECT_EQ(int(v.position[0]), bone);
            EXPECT_EQ(range.palette[v.boneIndex[1]], (bone + 1) % 70);
            covered.insert(bone);
        }
    }
    EXPECT_EQ(covered.size(), 70u);
    // The header packs maximum influences in the low byte, a value of at most 64 in the next and
    // highest bone plus one in the third.
    EXPECT_EQ(d.header & 0xff, 2u) << "maxInflu";
    EXPECT_LE((d.header >> 8) & 0xff, 64u);
    EXPECT_EQ((d.header >> 16) & 0xff, 70u) << "highest bone + 1";
    DSPLGen::DrawCallGData unskinned;
    unskinned.vertexFormat = 1 | 32;
    // Format 1 | 32 lacks the 16 bit the test names bone indices, so there is nothing to split and
    // the call returns false.
    EXPECT_FALSE(optimizeSkinningMeshDrawCall(unskinned, false, 0)) << "no bone indices";
}

TEST(DSPLGenTest, SkinnedStripsCoverTheSameTriangles) {
    OriDrawCallGData m = gridMesh(6, 4);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // Each vertex's single bone is three times its grid x, with full weight.
        m.boneIndices.push_back({uint8_t(int(m.positions[i][0]) * 3), 0, 0, 0});
        m.boneWeights.push_back({1, 0, 0, 0});
    }
    DSPLGen::DrawCallGData d;
    generateDrawCall(m, d, true);
    const std::multiset<Tri> before = drawnTriangles(d);
    // Options 16 and 4, alone and together, must keep the same drawn triangles; with 16 every
    // range is a strip, type 1, otherwise a list.
    for (unsigned options : {16u, 4u, 16u | 4u}) {
        DSPLGen::DrawCallGData s = d;
        ASSERT_TRUE(optimizeSkinningMeshDrawCall(s, false, options));
        EXPECT_EQ(drawnTriangles(s), before) << options;
        for (const DSPLGen::AttributeRange& r : s.ranges) EXPECT_EQ(r.primitiveType, (options & 16) ? 1u : 0u) << options;
    }
}

TEST(DSPLGenTest, StripGenerationKeepsEveryTriangleAndItsWinding) {
    DSPLGen::DrawCallGData d;
    generateDrawCall(gridMesh(8, 5), d, true);
    const std::multiset<Tri> before = drawnTriangles(d);
    // 8 x 5 quads give 80 triangles, 240 list indices.
    ASSERT_EQ(before.size(), 80u);
    struct Case {
        unsigned options;
        uint32_t type;
        bool oneRange;
    };
    // Option 1 gives one strip range and 2 one list range, with or without 4; 0 gives strips in
    // possibly several ranges, so its range count goes unchecked.
    for (const Case& c : {Case{1, 1, true}, Case{1 | 4, 1, true}, Case{2, 0, true}, Case{2 | 4, 0, true}, Case{0, 1, false}}) {
        DSPLGen::DrawCallGData out;
        ASSERT_TRUE(optimizeDrawCallNV(d, out, true, c.options));
        EXPECT_EQ(drawnTriangles(out), before) << c.options;
        if (c.oneRange) {
            EXPECT_EQ(out.ranges.size(), 1u) << c.options;
        }
        for (const DSPLGen::AttributeRange& r : out.ranges) EXPECT_EQ(r.primitiveType, c.type) << c.options;
        if (c.options & 1) {
            // Neighbouring triangles share corners, so one strip must need fewer than the 240
            // indices of the list.
            EXPECT_LT(out.indices.size(), 240u) << "a strip is shorter than the list";
        }
    }
    DSPLGen::DrawCallGData skinned = d;
    // Format bit 16 makes the draw call skinned, which both strip optimisers refuse;
    // optimizeDrawCall also refuses options 0.
    skinned.vertexFormat |= 16;
    DSPLGen::DrawCallGData out;
    EXPECT_FALSE(optimizeDrawCallNV(skinned, out, true, 1));
    EXPECT_FALSE(optimizeDrawCall(skinned, out, true, 1));
    EXPECT_FALSE(optimizeDrawCall(d, out, true, 0));
}

TEST(DSPLGenTest, RemapKeepsGroupsAndNumbersByFirstUse) {
    PrimitiveGroup in[1];
    in[0].type = PT_LIST;
    in[0].numIndices = 6;
    in[0].indices = new unsigned short[6]{7, 3, 5, 5, 3, 9};
    PrimitiveGroup* out = nullptr;
    // Indices are renumbered by first appearance, 7 to 0, 3 to 1, 5 to 2, 9 to 3, keeping group
    // type and count; the call allocates out and it is freed here with delete[].
    RemapIndices(in, 1, 10, &out);
    EXPECT_EQ(out[0].type, PT_LIST);
    ASSERT_EQ(out[0].numIndices, 6u);
    EXPECT_EQ(std::vector<unsigned short>(out[0].indices, out[0].indices + 6),
              (std::vector<unsigned short>{0, 1, 2, 2, 1, 3}));
    delete[] out;
    PrimitiveGroup* groups = nullptr;
    unsigned short count = 0;
    const unsigned short bad[4] = {0, 1, 2, 3};
    // Four indices are not whole triangles, so GenerateStrips returns false.
    EXPECT_FALSE(GenerateStrips(bad, 4, &groups, &count));
}

TEST(DSPLGenTest, StitchedStripsOfOneMaterialKeepTheirWinding) {
    // Two strip ranges of the same material: a 3-index strip, then a quad.
    OriDrawCallGData m;
    // Range a is one triangle on vertices 0 to 2 and range b a quad on 3 to 6, sharing no vertex,
    // so a single strip over both must join them with degenerate triangles that drawnTriangles
    // skips.
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}, {6, 1, 0}};
    DSPLGen::AttributeRange a, b;
    a.primitiveType = b.primitiveType = 1;
    a.vertexCount = 3;
    b.firstVertex = 3;
    b.vertexCount = 4;
    m.ranges = {a, b};
    DSPLGen::DrawCallGData d;
    generateDrawCall(m, d, true);
    const std::multiset<Tri> before = drawnTriangles(d);
    DSPLGen::DrawCallGData out;
    // Option 1 stitches both strips into one range; option 2 rebuilds them as a list range.
    ASSERT_TRUE(optimizeDrawCall(d, out, true, 1));
    ASSERT_EQ(out.ranges.size(), 1u);
    EXPECT_EQ(drawnTriangles(out), before);
    ASSERT_TRUE(optimizeDrawCall(d, out, true, 2));
    EXPECT_EQ(out.ranges[0].primitiveType, 0u);
    EXPECT_EQ(drawnTriangles(out), before);
}

TEST(DSPLGenTest, WrittenBlobLoadsBack) {
    OriDrawCallGData m = gridMesh(2, 1);
    m.texCoords.assign(m.positions.size(), {0.5f, -0.25f});
    // The first vertex gets exact 16.16 values and a z of half a 16.16 step, to test rounding.
    m.positions[0] = {-1.5f, 2.0f, 0.5f / 65536.0f};
    DSPLGen::DrawCallGData d;
    generateDrawCall(m, d, true);
    d.ranges[0].palette = {3, 4};
    std::string blob(d.blobSize(), '\0');
    // writeToMemory returns the bytes written, which must equal blobSize, and the blob carries
    // "DSPL" at both ends.
    ASSERT_EQ(d.writeToMemory(blob.data()), blob.size());
    EXPECT_EQ(blob.substr(0, 4), "DSPL");
    EXPECT_EQ(blob.substr(blob.size() - 4), "DSPL");
    DisplayListForGL::GraphicData g;
    unsigned int consumed = 0;
    // The loader takes the bytes after the leading tag and reports consuming all of them, the
    // closing tag included.
    ASSERT_EQ(DisplayListForGL::LoadGraphicDataFromMemory(blob.data() + 4, unsigned(blob.size() - 4), g, &consumed), 1);
    EXPECT_EQ(consumed, blob.size() - 4);
    // Texture coordinates add 4 to position format 1, giving 5.
    EXPECT_EQ(g.drawCall.vertexFormat, 5u);
    EXPECT_EQ(g.drawCall.numberFormat, 16u);
    EXPECT_EQ(g.drawCall.vertexCount, d.vertices.size());
    EXPECT_EQ(g.scale, 1.0f);
    ASSERT_EQ(g.attributeNum, 1u);
    // Two quads are four triangles, 12 indices.
    EXPECT_EQ(g.ranges[0].indexCount, 12u);
    int32_t first[5];
    // Each vertex stores three position and two texture values as 16.16 integers, 20 bytes: -1.5
    // is -98304, 0.5 is 32768, -0.25 is -16384.
    std::memcpy(first, g.drawCall.vertices, 20);
    EXPECT_EQ(first[0], -98304);
    EXPECT_EQ(first[1], 131072);
    EXPECT_EQ(first[2], 1) << "half a unit rounds away from zero";
    EXPECT_EQ(first[3], 32768);
    EXPECT_EQ(first[4], -16384);
    g.release();

    DSPLGen::DrawCallGData empty;
    empty.vertexFormat = 1;
    empty.ranges.resize(2);
    std::string e(empty.blobSize(), '\0');
    ASSERT_EQ(empty.writeToMemory(e.data()), e.size());
    DisplayListForGL::GraphicData eg;
    ASSERT_EQ(DisplayListForGL::LoadGraphicDataFromMemory(e.data() + 4, unsigned(e.size() - 4), eg, nullptr), 1);
    EXPECT_EQ(eg.attributeNum, 0u) << "no indices: no ranges written";
}

TEST(DSPLGenTest, ListAndMaterialFiles) {
    qzk_test::TempFolder folder;
    DSPLGen::DrawCallGData lists[2];
    generateDrawCall(gridMesh(1, 1), lists[0], true);
    generateDrawCall(gridMesh(3, 2), lists[1], true);
    const std::string path = folder.file("m.dcgd");
    const uint32_t length = DSPLGen::DrawCallGData::writeListToFile(path.c_str(), lists, 2);
    // The list file holds 8 bytes ahead of the two blobs laid end to end, and the return value is
    // its length.
    EXPECT_EQ(length, 8 + lists[0].blobSize() + lists[1].blobSize());
    EXPECT_EQ(qzk_test::readFile(path).size(), length);
    DisplayListForGL::GraphicData* loaded = nullptr;
    unsigned int count = 0;
    ASSERT_TRUE(DisplayListForGL::LoadGraphicDataListFromFile(path.c_str(), &loaded, &count));
    ASSERT_EQ(count, 2u);
    // The 3 x 2 grid is 6 quads, 12 triangles, 36 indices.
    EXPECT_EQ(loaded[1].drawCall.indexCount, 36u);
    DisplayListForGL::DeleteGraphicDataList(loaded, count);
    // A path inside a folder that does not exist cannot be written, so writeListToFile returns 0.
    EXPECT_EQ(DSPLGen::DrawCallGData::writeListToFile((folder.file("none") + "/x.dcgd").c_str(), lists, 2), 0u);

    MaterialArray materials;
    uint8_t parameters[48];
    // Byte i is 3 i, so byte 47 reads back as 141.
    for (int i = 0; i < 48; ++i) parameters[i] = uint8_t(i * 3);
    EXPECT_TRUE(materials.add(parameters, "", 2));
    EXPECT_TRUE(materials.add(parameters, std::string(35, 'n'), 5));
    // Names hold at most 35 characters; add refuses 36.
    EXPECT_FALSE(materials.add(parameters, std::string(36, 'n'), 6));
    ASSERT_EQ(materials.saveFile(folder.file("m.mtly").c_str()), 1);
    DisplayListForGL::Material* read = nullptr;
    ASSERT_TRUE(DisplayListForGL::LoadMaterialListFromFile(folder.file("m.mtly").c_str(), &read, &count));
    ASSERT_EQ(count, 2u);
    // An empty name loads as a null pointer rather than an empty string.
    EXPECT_EQ(read[0].name, nullptr);
    EXPECT_EQ(read[0].textureIndex, 2u);
    EXPECT_EQ(std::string(read[1].name), std::string(35, 'n'));
    EXPECT_EQ(read[1].parameters[47], 141);
    // Each material is released before the array itself is freed with delete[].
    for (unsigned i = 0; i < count; ++i) read[i].release();
    delete[] read;
}

class DsplToolTest : public qzk_test::GLContextTest {
protected:
    // Texturing is off and the GLPort state cache is reset so every draw starts from a known
    // state; TearDown resets the cache again so later tests do not inherit it.
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        glDisable(GL_TEXTURE_2D);
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    void TearDown() override { GLPort::GGLState = GLPort::GLStateBlock(0); }
    // Writes the mesh text to mesh.txt, runs qzk_dspl on it with args, sends stderr to err.txt and
    // returns the exit status, plus the error text when asked.
    int run(const std::string& text, const std::string& args, std::string* error = nullptr) {
        EXPECT_TRUE(qzk_test::writeFile(folder.path() / "mesh.txt", text));
        const int status = qzk_test::runTool("qzk_dspl", qzk_test::shellQuote(folder.file("mesh.txt")) + " " + args, "",
                                             folder.file("err.txt"));
        if (error != nullptr) *error = qzk_test::readFile(folder.path() / "err.txt");
        return status;
    }
    qzk_test::TempFolder folder;
};

// Two quads in colour: a strip at the left, a list at the right.
const char* const kQuads =
    "mesh\n"
    "vertex 10 10 0 rgb 31 0 0\nvertex 60 10 0 rgb 31 0 0\nvertex 10 60 0 rgb 31 0 0\nvertex 60 60 0 rgb 31 0 0\n"
    "vertex 100 10 0 rgb 0 0 31\nvertex 150 10 0 rgb 0 0 31\nvertex 100 60 0 rgb 0 0 31\n"
    "vertex 100 60 0 rgb 0 0 31\nvertex 150 10 0 rgb 0 0 31\nvertex 150 60 0 rgb 0 0 31\n"
    "range strip 0 0 4\nrange list 1 4 6\n"
    "material 0 red.tga\nmaterial 1 blue.tga\n";

TEST_F(DsplToolTest, OutputDrawsLikeItsSource) {
    // The source drawn directly from its vertices.
    const float strip[] = {10, 10, 60, 10, 10, 60, 60, 60};
    const float list[] = {100, 10, 150, 10, 100, 60, 100, 60, 150, 10, 150, 60};
    glEnableClientState(GL_VERTEX_ARRAY);
    glColor4ub(255, 0, 0, 255);
    glVertexPointer(2, GL_FLOAT, 0, strip);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glColor4ub(0, 0, 255, 255);
    glVertexPointer(2, GL_FLOAT, 0, list);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    const auto expected = qzk_test::readRegion(0, 0, 200, 80);
    EXPECT_EQ(qzk_test::readPixel(30, 30), (qzk_test::Rgba{255, 0, 0, 255}));

    // Each option set must draw exactly the reference pixels over the 200 x 80 region: the red
    // strip and the blue list.
    for (const std::string options : {"", "--strips", "--lists --cache", "--strips --cache"}) {
        ASSERT_EQ(run(kQuads, "--dcgd " + qzk_test::shellQuote(folder.file("q.dcgd")) + " --mtly " +
                                  qzk_test::shellQuote(folder.file("q.mtly")) + " " + options),
                  0)
            << options;
        DisplayListForGL::GraphicData* loaded = nullptr;
        unsigned int count = 0;
        ASSERT_TRUE(DisplayListForGL::LoadGraphicDataListFromFile(folder.file("q.dcgd").c_str(), &loaded, &count));
        ASSERT_EQ(count, 1u);
        // rtInit prepares the loaded data first, then debug_draw renders it.
        loaded[0].drawCall.rtInit(loaded[0]);
        // Clearing to black before each run keeps one run's pixels from passing for the next.
        qzk_test::clearScreen({0, 0, 0, 255});
        loaded[0].debug_draw();
        EXPECT_EQ(qzk_test::readRegion(0, 0, 200, 80), expected) << options;
        DisplayListForGL::DeleteGraphicDataList(loaded, count);
    }
    DisplayListForGL::Material* materials = nullptr;
    unsigned int count = 0;
    ASSERT_TRUE(DisplayListForGL::LoadMaterialListFromFile(folder.file("q.mtly").c_str(), &materials, &count));
    ASSERT_EQ(count, 2u);
    EXPECT_STREQ(materials[1].name, "blue.tga");
    for (unsigned i = 0; i < count; ++i) materials[i].release();
    delete[] materials;
    // The body alone loads as a file of one body.
    ASSERT_EQ(run(kQuads, "--body " + qzk_test::shellQuote(folder.file("q.body"))), 0);
    DisplayListForGL::GraphicData* body = nullptr;
    ASSERT_EQ(DisplayListForGL::LoadGraphicDataFromFile(folder.file("q.body").c_str(), &body), 1);
    EXPECT_EQ(body->attributeNum, 2u);
    DisplayListForGL::DeleteGraphicData(body);
}

TEST_F(DsplToolTest, SkinnedMeshGetsPalettes) {
    std::string text = "mesh\n";
    // Seventy bones, one triangle each, every vertex on its own bone with weight 1: more than one
    // palette of 64.
    for (int b = 0; b < 70; ++b)
        for (int k = 0; k < 3; ++k)
            text += "vertex " + std::to_string(b) + " " + std::to_string(k == 1) + " " + std::to_string(k == 2) +
                    " bones " + std::to_string(b) + " 0 0 0 1 0 0 0\n";
    text += "range list 0 0 210\n";
    ASSERT_EQ(run(text, "--dcgd " + qzk_test::shellQuote(folder.file("s.dcgd")) + " --strips"), 0);
    DisplayListForGL::GraphicData* loaded = nullptr;
    unsigned int count = 0;
    ASSERT_TRUE(DisplayListForGL::LoadGraphicDataListFromFile(folder.file("s.dcgd").c_str(), &loaded, &count));
    ASSERT_EQ(count, 1u);
    const DisplayListForGL::GraphicData& g = loaded[0];
    EXPECT_EQ(g.drawCall.vertexFormat, 1u | 16u | 32u);
    EXPECT_EQ(g.maxPaletteSize, 64);
    EXPECT_EQ(g.boneCount, 70);
    ASSERT_EQ(g.attributeNum, 2u);
    EXPECT_EQ(g.ranges[0].primitiveType, 1);
    // The second range's palette starts at bone 64 and stores the 6 bones 64 to 69, so slot 6
    // onward reads 255.
    EXPECT_EQ(g.ranges[1].palette[0], 64);
    EXPECT_EQ(g.ranges[1].palette[6], 255) << "slots past the stored palette";
    DisplayListForGL::DeleteGraphicDataList(loaded, count);
}

TEST_F(DsplToolTest, BadMeshesAreRefused) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"vertex 0 0 0\n", "line 1: 'vertex' before 'mesh'"},
        {"mesh\nvertex 0 0\n", "line 2: missing position"},
        {"mesh\nvertex 0 0 x\n", "line 2: bad position 'x'"},
        {"mesh\nvertex 0 0 0 rgb 32 0 0\n", "line 2: colour channel must be a whole number from 0 to 31"},
        {"mesh\nvertex 0 0 0 uv 0 0\nvertex 1 0 0\n", "line 3: every vertex of a mesh has the attributes of its first"},
        {"mesh\nvertex 0 0 0 bones 1 0 0 0 2 0 0 0\n", "line 2: bone weights lie from 0 to 1"},
        {"mesh\nvertex 0 0 0\nrange list 0 0 4\n", "line 3: a list range needs a multiple of 3 vertices"},
        {"mesh\nvertex 0 0 0\nrange strip 0 0 2\n", "line 3: a strip range needs at least 3 vertices"},
        {"mesh\nvertex 0 0 0\nrange fan 0 0 3\n", "line 3: a range is a 'list' or a 'strip'"},
        {"mesh\nvertex 0 0 0\nrange list 0 0 3\n", "mesh 1: a range passes the last vertex"},
        {"mesh\nvertex 0 0 0\n", "mesh 1: no ranges"},
        {"material 0 " + std::string(36, 'a') + "\n", "line 1: material names have at most 35 characters"},
        {"cube 1\n", "line 1: unknown keyword 'cube'"},
        {"", "nothing to write"},
    };
    // Every bad input must exit with status 1 and an error that starts with the tool name and
    // contains the expected message.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(run(c.text, "--dcgd " + qzk_test::shellQuote(folder.file("x.dcgd")), &error), 1) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("qzk_dspl: ", 0), 0u) << error;
    }
    std::string error;
    // Conflicting options and a run with no output file also exit 1; --help exits 0 and writes its
    // usage to stdout.
    EXPECT_EQ(run(kQuads, "--strips --lists --dcgd x", &error), 1);
    EXPECT_NE(error.find("--strips and --lists exclude each other"), std::string::npos);
    EXPECT_EQ(run(kQuads, "", &error), 1);
    EXPECT_NE(error.find("nothing to write"), std::string::npos);
    EXPECT_EQ(qzk_test::runTool("qzk_dspl", "--help", folder.file("help.txt")), 0);
    EXPECT_NE(qzk_test::readFile(folder.path() / "help.txt").find("usage: qzk_dspl"), std::string::npos);
}

}  // namespace
