// Drawing of loaded display lists, read back from the headless context:
// lists, strips, textures, colours, the baked transform, texture scroll,
// tinting, visibility colours, array state and the node sort order.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/DisplayList/DrawCallNode.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Display/NTTexture.h"
#include "tests/General/RenderSystem/DisplayListFixtures.h"
#include "tests/Support/GLTestSupport.h"

using namespace DisplayListForGL;
using qzk_test::Rgba;

namespace {

using qzk_test::kBlack;
using qzk_test::kRed;
using qzk_test::kGreen;
using qzk_test::kBlue;

// A quad of two list triangles (or one four-index strip) over the pixels
// x0..x1, y0..y1 with the given corner bytes appended to each vertex.
struct Quad {
    // Corners in whole pixels; pixelVertex stores each one as a 16.16 value, so 10 becomes 655360.
    int x0, y0, x1, y1;
};

// Vertices go out as (x0,y0), (x1,y0), (x0,y1), (x1,y1), so list indices 0,1,2,2,1,3 and strip
// indices 0,1,2,3 cover the same quad. The extra bytes must fit the format's layout after the
// position: 4 bytes for a colour, 8 for a uv pair.
std::string quadVertices(const Quad& q, const std::string& extra0, const std::string& extra1, const std::string& extra2,
                         const std::string& extra3) {
    return dlfix::pixelVertex(q.x0, q.y0) + extra0 + dlfix::pixelVertex(q.x1, q.y0) + extra1 +
           dlfix::pixelVertex(q.x0, q.y1) + extra2 + dlfix::pixelVertex(q.x1, q.y1) + extra3;
}

// Turns u and v into 16.16 fixed point by multiplying by 65536 and truncating, so 1.0 gives 65536
// and 0.5 gives 32768.
std::string uv(float u, float v) {
    std::string s;
    dlfix::i32(s, int32_t(u * 65536));
    dlfix::i32(s, int32_t(v * 65536));
    return s;
}

// Gets its context from GLContextTest and records every loaded list and the one generated texture
// so TearDown can free them.
class DrawTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // With texturing off, untextured draws show vertex or current colours rather than sampling
        // a texture.
        glDisable(GL_TEXTURE_2D);
        // The port's record must match the fresh context.
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    // Resetting the port's state record again stops a test's GL changes from carrying into the
    // next test's record.
    void TearDown() override {
        for (GraphicData* d : loaded) DeleteGraphicData(d);
        if (texture != 0) glDeleteTextures(1, &texture);
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    // Serialises the body without a leading DSPL tag. A loader result other than 1 is only a
    // non-fatal failure, so null is returned and each caller stops at its ASSERT_NE.
    GraphicData* load(const dlfix::Body& b) {
        const std::string bytes = dlfix::body(b);
        GraphicData* d = nullptr;
        EXPECT_EQ(LoadGraphicDataFromMemory(bytes.data(), unsigned(bytes.size()), &d), 1);
        if (d == nullptr) return nullptr;
        // Calls the draw call's rtInit on the loaded data before handing it out, so tests receive
        // it already initialised.
        d->drawCall.rtInit(*d);
        loaded.push_back(d);
        return d;
    }
    // Texture of 2 x 1 texels: red then green.
    GLuint redGreenTexture() {
        const uint8_t texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Nearest filtering makes each half of a 0..1 u span read exactly one texel, and REPEAT on
        // S wraps a scrolled u back into the texture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // Unbinds at once, so the texture is bound only by the node that is given its name.
        glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    }
    // Vertices with a colour: format positions and colours.
    dlfix::Body colouredQuads(const std::vector<std::pair<Quad, std::string>>& quads) {
        dlfix::Body b;
        // Bits 1 and 8 stand for a 12-byte position and a 4-byte colour, so strideOf gives 16
        // bytes per vertex.
        b.format = 1 | 8;
        for (const auto& [q, c] : quads) {
            // The first vertex of this quad: the second quad gets base 4 and indices 4,5,6,6,5,7.
            const uint16_t base = uint16_t(b.vertexCount);
            b.vertices += quadVertices(q, c, c, c, c);
            b.vertexCount += 4;
            for (uint16_t i : {0, 1, 2, 2, 1, 3}) b.indices.push_back(uint16_t(base + i));
        }
        return b;
    }

    std::vector<GraphicData*> loaded;
    GLuint texture = 0;
};

// Each Range lists type, material, firstIndex, indexCount, firstVertex and vertexCount, so range 0
// covers indices 0..5 over vertices 0..3 and range 1 covers indices 6..11 over vertices 4..7.
TEST_F(DrawTest, ListRangesDrawWithTheirVertexColours) {
    dlfix::Body b = colouredQuads({{{10, 10, 50, 50}, dlfix::rgba(255, 0, 0)}, {{100, 10, 140, 50}, dlfix::rgba(0, 0, 255)}});
    b.ranges = {dlfix::Range{0, 0, 0, 6, 0, 4, {}}, dlfix::Range{0, 0, 6, 6, 4, 4, {}}};
    GraphicData* d = load(b);
    ASSERT_NE(d, nullptr);
    GraphicData::draw_begin();
    d->setElementType(VF_ALL);
    EXPECT_EQ(d->drawSubset(0u, VF_ALL), 1);
    GraphicData::draw_end();
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed);
    EXPECT_EQ(qzk_test::readPixel(120, 30), kBlack) << "only range 0 was drawn";
    EXPECT_EQ(qzk_test::readPixel(5, 5), kBlack);
    // No setElementType after draw_end, so the colour array stays off and GL's current colour
    // applies; it is still the default white.
    d->drawSubset(1u, VF_ALL);
    EXPECT_EQ(qzk_test::readPixel(120, 30), (Rgba{255, 255, 255, 255}))
        << "draw_end turned the colour array off: drawn in the current colour";
    // Turning the arrays back on for this data brings back the vertex colours.
    d->setElementType(VF_ALL);
    d->drawSubset(1u, VF_ALL);
    EXPECT_EQ(qzk_test::readPixel(120, 30), kBlue);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST_F(DrawTest, StripRangeStartsAtItsFirstIndexByte) {
    // Indices 0..5: a list over the left quad; 6..9: a strip over the right one.
    dlfix::Body b = colouredQuads({{{10, 10, 50, 50}, dlfix::rgba(255, 0, 0)}, {{100, 10, 140, 50}, dlfix::rgba(0, 255, 0)}});
    // Keeps only the left quad's six list indices. Strip 4,5,6,7 then follows the quadVertices
    // order of the right quad.
    b.indices.resize(6);
    for (uint16_t i : {4, 5, 6, 7}) b.indices.push_back(i);
    // Type 2 marks the strip range, beginning at index 6 with four indices.
    b.ranges = {dlfix::Range{0, 0, 0, 6, 0, 4, {}}, dlfix::Range{2, 0, 6, 4, 4, 4, {}}};
    GraphicData* d = load(b);
    ASSERT_NE(d, nullptr);
    d->setElementType(VF_ALL);
    d->drawSubset(1u, VF_ALL);
    // Only range 1 was drawn, so the left quad stays empty.
    EXPECT_EQ(qzk_test::readPixel(30, 30), kBlack);
    // Both triangles of the strip: near the top-left and bottom-right corners.
    EXPECT_EQ(qzk_test::readPixel(102, 12), kGreen);
    EXPECT_EQ(qzk_test::readPixel(138, 48), kGreen);
    // Leaves the vertex arrays as draw_end sets them: vertex array on, colour array off.
    GraphicData::draw_end();
}

TEST_F(DrawTest, BakedTranslationAndScaleMoveTheModel) {
    dlfix::Body b = colouredQuads({{{5, 5, 15, 15}, dlfix::rgba(255, 0, 0)}});
    b.scale = 2.0f;
    b.translation[0] = 100.0f;
    b.translation[1] = 20.0f;
    b.ranges = {dlfix::Range{0, 0, 0, 6, 0, 4, {}}};
    GraphicData* d = load(b);
    ASSERT_NE(d, nullptr);
    d->setElementType(VF_ALL);
    d->drawSubset(0u, VF_ALL);
    GraphicData::draw_end();
    // (5..15) x 2 + (100, 20): x 110..130, y 30..50.
    EXPECT_EQ(qzk_test::readPixel(111, 31), kRed);
    EXPECT_EQ(qzk_test::readPixel(129, 49), kRed);
    // x 108 lies left of the moved quad's edge at 110.
    EXPECT_EQ(qzk_test::readPixel(108, 40), kBlack);
    // The quad's unscaled position stays empty.
    EXPECT_EQ(qzk_test::readPixel(10, 10), kBlack);
}

// Draws a quad with positions and uv pairs (format 1|4, 20 bytes per vertex) through a material
// whose texture the test can scroll.
class TexturedDrawTest : public DrawTest {
protected:
    // A textured quad over x 0..64, y 0..16 with u from 0 to 1.
    GraphicData* texturedQuad() {
        dlfix::Body b;
        b.format = 1 | 4;
        b.vertices = quadVertices({0, 0, 64, 16}, uv(0, 0), uv(1, 0), uv(0, 1), uv(1, 1));
        b.vertexCount = 4;
        b.indices = {0, 1, 2, 2, 1, 3};
        // A flag-1 present material with texture index 0; its parameter bytes start at 0.
        b.materialEntries = {dlfix::presentMaterial(1, dlfix::materialRecord(0, 0, "road.tga"))};
        b.ranges = {dlfix::Range{0, 0, 0, 6, 0, 4, {}}};
        GraphicData* d = load(b);
        // Points material 0 at the fixture's NTTexture, so changes to its uOffset reach the draw.
        if (d != nullptr) d->materials[0].texture = &ntTexture;
        return d;
    }
    NTTexture ntTexture;
};

TEST_F(TexturedDrawTest, NodeDrawsWithItsTextureAndScroll) {
    GraphicData* d = texturedQuad();
    ASSERT_NE(d, nullptr);
    glEnable(GL_TEXTURE_2D);
    const DrawCallNode node(d, &d->ranges[0], redGreenTexture());
    GraphicData::draw_begin();
    node.render();
    // u runs from 0 to 1 over 64 pixels, so x 10 samples the red texel below u 0.5 and x 50
    // samples the green one.
    EXPECT_EQ(qzk_test::readPixel(10, 8), kRed);
    EXPECT_EQ(qzk_test::readPixel(50, 8), kGreen);

    // The raw offset that the test's message calls a shift of u by half. The halves swap: x 10 now
    // reads green through the repeat wrap.
    ntTexture.uOffset = Fixed::fromRaw(2048);
    qzk_test::clearScreen({0, 0, 0, 255});
    DrawCallExecute()(node);
    EXPECT_EQ(qzk_test::readPixel(10, 8), kGreen) << "u shifted by 0.5";
    EXPECT_EQ(qzk_test::readPixel(50, 8), kRed);
    // Element 12 is the u translation of the texture matrix; it is zero again after the draw, and
    // the matrix mode is back to modelview.
    GLfixed m[16];
    glGetFixedv(GL_TEXTURE_MATRIX, m);
    EXPECT_EQ(m[12], 0) << "the scroll lasts for that draw only";
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    // A default Fixed has no offset, so the first mapping returns.
    ntTexture.uOffset = Fixed();
    qzk_test::clearScreen({0, 0, 0, 255});
    node.render();
    EXPECT_EQ(qzk_test::readPixel(10, 8), kRed);
    GraphicData::draw_end();
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST_F(TexturedDrawTest, NodeWithoutTextureDrawsNothing) {
    GraphicData* d = texturedQuad();
    ASSERT_NE(d, nullptr);
    // Texture name 0: neither render nor renderForPvs leaves a pixel.
    const DrawCallNode node(d, &d->ranges[0], 0);
    node.render();
    node.renderForPvs();
    EXPECT_EQ(qzk_test::readPixel(10, 8), kBlack);
}

TEST_F(TexturedDrawTest, VisibilityColourEncodesTheIdentifier) {
    GraphicData* d = texturedQuad();
    ASSERT_NE(d, nullptr);
    // 66051 is 1*65536 + 2*256 + 3. The expected colour (3,2,1) puts the lowest byte in red, the
    // next in green and the top in blue.
    d->drawCallID = 66051;
    const DrawCallNode node(d, &d->ranges[0], redGreenTexture());
    // With texturing off, the identifier colour is written flat.
    glDisable(GL_TEXTURE_2D);
    node.renderForPvs();
    EXPECT_EQ(qzk_test::readPixel(30, 8), (Rgba{3, 2, 1, 255}));
    qzk_test::clearScreen({0, 0, 0, 255});
    // This execute mode draws in GL's current colour (9,9,9) rather than the identifier colour.
    glColor4ub(9, 9, 9, 255);
    PixelReDrawMode_DrawCallExecute()(node);
    EXPECT_EQ(qzk_test::readPixel(30, 8), (Rgba{9, 9, 9, 255}));
    GraphicData::draw_end();
}

TEST_F(DrawTest, TintKeepsOnlyTheLastColour) {
    dlfix::Body b = colouredQuads({{{10, 10, 50, 50}, dlfix::rgba(255, 0, 0)}});
    b.ranges = {dlfix::Range{0, 0, 0, 6, 0, 4, {}}};
    GraphicData* d = load(b);
    ASSERT_NE(d, nullptr);
    // Before make_extraColorBuffer, set_color does not change the draw; the quad stays red.
    d->drawCall.set_color(Color32{0, 0, 255, 255});
    d->setElementType(VF_ALL);
    d->drawSubset(0u, VF_ALL);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed) << "no tint buffer yet";
    d->drawCall.make_extraColorBuffer();
    d->drawCall.set_color(Color32{0, 0, 255, 255});
    // Of two calls, only the last colour shows: green, not blue.
    d->drawCall.set_color(Color32{0, 255, 0, 255});
    d->drawSubset(0u, VF_ALL);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kGreen);
    GraphicData::draw_end();
}

TEST_F(DrawTest, TintWithoutColoursLeavesPositions) {
    dlfix::Body b;
    // Positions only, with no colour bytes per vertex. The tint buffer leaves the draw in the
    // current red.
    b.format = 1;
    b.vertices = quadVertices({10, 10, 50, 50}, "", "", "", "");
    b.vertexCount = 4;
    b.indices = {0, 1, 2, 2, 1, 3};
    b.ranges = {dlfix::Range{0, 0, 0, 6, 0, 4, {}}};
    GraphicData* d = load(b);
    ASSERT_NE(d, nullptr);
    d->drawCall.make_extraColorBuffer();
    d->drawCall.set_color(Color32{0, 0, 255, 255});
    glColor4ub(255, 0, 0, 255);
    d->setElementType(VF_ALL);
    d->drawSubset(0u, VF_ALL);
    EXPECT_EQ(qzk_test::readPixel(12, 30), kRed);
    EXPECT_EQ(qzk_test::readPixel(48, 30), kRed);
    GraphicData::draw_end();
}

TEST_F(DrawTest, SkippedGraphicDataDrawsNothing) {
    dlfix::Body b = colouredQuads({{{10, 10, 50, 50}, dlfix::rgba(255, 0, 0)}});
    // A nonzero skip makes both drawSubset and debug_draw return 0 and draw nothing.
    b.skip = 1;
    b.ranges = {dlfix::Range{0, 0, 0, 6, 0, 4, {}}};
    GraphicData* d = load(b);
    ASSERT_NE(d, nullptr);
    d->setElementType(VF_ALL);
    EXPECT_EQ(d->drawSubset(d->ranges[0], VF_ALL), 0);
    EXPECT_EQ(d->debug_draw(), 0);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kBlack);
}

TEST_F(DrawTest, DebugDrawDrawsEveryRangeWithoutMaterials) {
    dlfix::Body b = colouredQuads({{{10, 10, 50, 50}, dlfix::rgba(255, 0, 0)}, {{100, 10, 140, 50}, dlfix::rgba(0, 0, 255)}});
    b.ranges = {dlfix::Range{0, 0, 0, 6, 0, 4, {}}, dlfix::Range{0, 0, 6, 6, 4, 4, {}}};
    GraphicData* d = load(b);
    ASSERT_NE(d, nullptr);
    // Without draw_begin or setElementType both ranges still show their vertex colours.
    d->debug_draw();
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed);
    EXPECT_EQ(qzk_test::readPixel(120, 30), kBlue);
}

// The texture-coordinate array stays on for every case, even format 9 without bit 4. Bit 2 turns
// the normal array on and bit 8 the colour array.
TEST_F(DrawTest, ArrayStateOfElementTypesAndDrawEnd) {
    struct Case {
        uint32_t format;
        bool vertex, normal, texcoord, color;
    };
    // After draw_begin (vertex and texture-coordinate arrays on).
    const Case cases[] = {
        {5, true, false, true, false},  {7, true, true, true, false}, {13, true, false, true, true},
        {15, true, true, true, true},   {63, true, true, true, true}, {9, true, false, true, true},
    };
    for (const Case& c : cases) {
        // draw_end then draw_begin resets array state before each case, so one case's arrays
        // cannot carry into the next.
        GraphicData d;
        d.drawCall.vertexFormat = c.format;
        GraphicData::draw_end();
        GraphicData::draw_begin();
        d.setElementType(VF_ALL);
        EXPECT_EQ(glIsEnabled(GL_VERTEX_ARRAY), GLboolean(c.vertex)) << c.format;
        EXPECT_EQ(glIsEnabled(GL_NORMAL_ARRAY), GLboolean(c.normal)) << c.format;
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_COORD_ARRAY), GLboolean(c.texcoord)) << c.format;
        EXPECT_EQ(glIsEnabled(GL_COLOR_ARRAY), GLboolean(c.color)) << c.format;
    }
    // draw_end leaves the vertex array on and no element buffer, even one
    // bound directly.
    GLuint buffer = 0;
    // Bound through GL directly, not through the port; draw_end still leaves binding 0.
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    GraphicData::draw_end();
    GLint bound = -1;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    glDeleteBuffers(1, &buffer);
}

TEST_F(DrawTest, SkinningSwitches) {
    GraphicData d;
    // With format 1|16, hardware_skinning leaves the flag 0 and software_skinning sets it to 1.
    // Adding bit 32 lets hardware_skinning set it to 1.
    d.drawCall.vertexFormat = 1 | 16;
    d.hardware_skinning();
    EXPECT_EQ(d.hardwareSkinning, 0u);
    d.software_skinning();
    EXPECT_EQ(d.hardwareSkinning, 1u);
    GraphicData w;
    w.drawCall.vertexFormat = 1 | 16 | 32;
    w.hardware_skinning();
    EXPECT_EQ(w.hardwareSkinning, 1u);
}

TEST_F(DrawTest, SortOrdersByTextureThenFormat) {
    GraphicData a, b, c;
    a.drawCall.vertexFormat = 5;
    b.drawCall.vertexFormat = 63;
    c.drawCall.vertexFormat = 1;
    // Nodes take texture names 1, 2 and 2. The sort puts texture 2 before 1, and within texture 2
    // format 5 before format 1.
    std::vector<DrawCallNode> nodes = {{&b, nullptr, 1}, {&c, nullptr, 2}, {&a, nullptr, 2}};
    std::sort(nodes.begin(), nodes.end(), DrawCallSortFuntor());
    EXPECT_EQ(nodes[0].graphicData, &a);
    EXPECT_EQ(nodes[1].graphicData, &c);
    EXPECT_EQ(nodes[2].graphicData, &b);
    EXPECT_TRUE(DrawCallSortFuntor()(DrawCallNode(&a, nullptr, 2), DrawCallNode(&b, nullptr, 1)));
}

// A default GraphicData has no ranges, so subset 0 fails the assertion. In the second pattern each
// dot matches any character around the 0.
TEST(DrawDeathTest, SubsetPastTheRangesStops) {
    GraphicData d;
    EXPECT_DEATH(d.drawSubset(0u, VF_ALL), "subsetIndex < attributeNum");
    const DrawCallNode node(&d, nullptr, 1);
    EXPECT_DEATH(IdentityColorDrawMode_DrawCallExecute()(node), "Assertion .0. failed");
}

}  // namespace
