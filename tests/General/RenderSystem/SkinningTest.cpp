// Skinned display lists drawn through the matrix palette: the picture equals
// a reference mesh skinned in double precision here and drawn unskinned; the
// palette calls, the palette contents and the restored GL state are checked.
#include <gtest/gtest.h>

#include <GLES/gl.h>
// Defined before glext.h so the OES palette functions are declared and can be called directly
// below.
#define GL_GLEXT_PROTOTYPES 1
#include <GLES/glext.h>

#include <cmath>
#include <string>
#include <vector>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "Platform/MatrixPalette.h"
#include "tests/General/RenderSystem/DisplayListFixtures.h"
#include "tests/Support/GLTestSupport.h"

using namespace DisplayListForGL;

namespace {

// One vertex of the fixture: whole-pixel position, colour, two palette
// slots with their weights.
struct SkinVertex {
    int x, y;
    uint8_t r, g, b;
    // Indices into the range's bone list, not bone numbers.
    uint8_t slot0, slot1;
    // Weights of the two slots; each vertex's pair sums to 1.
    double w0, w1;
};

// Rows at y 40, 80 and 120: the top row follows slot 0, the middle row is
// shared half and half, the bottom row follows slot 1.
const std::vector<SkinVertex> kVertices = {
    {100, 40, 255, 0, 0, 0, 1, 1.0, 0.0},  {180, 40, 255, 128, 0, 0, 1, 1.0, 0.0},
    {100, 80, 0, 255, 0, 0, 1, 0.5, 0.5},  {180, 80, 0, 255, 128, 0, 1, 0.5, 0.5},
    {100, 120, 0, 0, 255, 1, 0, 1.0, 0.0}, {180, 120, 128, 0, 255, 1, 0, 1.0, 0.0},
};
// Two triangles per band: the top band joins rows 40 and 80, the bottom band rows 80 and 120.
const std::vector<uint16_t> kIndices = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
constexpr int kBoneA = 5;  // slot 0: moved 20 pixels right
constexpr int kBoneB = 9;  // slot 1: turned 90 degrees about (140, 80)

// Bone matrices as doubles in GL order (column-major, column vectors).
void boneMatrix(int bone, double m[16]) {
    // Identity: e % 5 == 0 picks entries 0, 5, 10 and 15.
    for (int e = 0; e < 16; ++e) m[e] = (e % 5 == 0) ? 1.0 : 0.0;
    if (bone == kBoneA) {
        m[12] = 20.0;
        return;
    }
    // p' = pivot + R (p - pivot) with R the quarter turn.
    const double angle = M_PI / 2, c = std::cos(angle), s = std::sin(angle), px = 140, py = 80;
    // Rounding makes the quarter turn's entries exactly 0 and ±1. The translation is then 140 -
    // (-80) = 220 and 80 - 140 = -60, so (100, 120) maps to (100, 40).
    m[0] = std::round(c);
    m[1] = std::round(s);
    m[4] = -std::round(s);
    m[5] = std::round(c);
    m[12] = px - (m[0] * px + m[4] * py);
    m[13] = py - (m[1] * px + m[5] * py);
}

void fillPalette() {
    for (int bone : {kBoneA, kBoneB}) {
        double m[16];
        boneMatrix(bone, m);
        // Stored in 20.12: the 20-pixel shift becomes 81920 and 220 becomes 901120.
        for (int e = 0; e < 16; ++e) GMatrixPaletten[bone][e] = Fixed::fromRaw(int32_t(std::lround(m[e] * 4096)));
    }
    // Entries no slot names must not be used.
    for (int e = 0; e < 16; ++e) GMatrixPaletten[63][e] = Fixed::fromRaw(7 << 12);
}

// A 16.16 value written with dlfix::i32: 0.5 becomes 32768.
std::string fixed16(double v) {
    std::string s;
    dlfix::i32(s, int32_t(std::lround(v * 65536)));
    return s;
}

dlfix::Body skinnedBody() {
    dlfix::Body b;
    b.format = 1 | 8 | 16 | 32;
    b.maxInflu = 2;
    // Four palette slots are loaded per draw, as the recorded calls show.
    b.maxPaletteSize = 4;
    b.boneCount = 10;
    for (const SkinVertex& v : kVertices) {
        // Each vertex holds position and colour in the first 16 bytes, four slot bytes at 16 and
        // four 16.16 weights at 20. That makes 36 bytes in all, matching the stride and offsets
        // recorded in the palette draw.
        b.vertices += dlfix::pixelVertex(v.x, v.y) + dlfix::rgba(v.r, v.g, v.b) +
                      std::string{char(v.slot0), char(v.slot1), 0, 0} + fixed16(v.w0) + fixed16(v.w1) + fixed16(0) +
                      fixed16(0);
    }
    b.vertexCount = uint32_t(kVertices.size());
    b.indices = kIndices;
    // Slot 2 names bone 64, past the table; slot 3 is the 255 fill.
    b.ranges = {dlfix::Range{0, 0, 0, uint32_t(kIndices.size()), 0, b.vertexCount, {kBoneA, kBoneB, 64}}};
    return b;
}

// The fixture skinned in double precision from the rule: the weighted sum
// of each bone's matrix applied to the vertex.
std::vector<float> referencePositions() {
    std::vector<float> out;
    const int bones[2] = {kBoneA, kBoneB};
    for (const SkinVertex& v : kVertices) {
        double p[2] = {0, 0};
        const uint8_t slots[2] = {v.slot0, v.slot1};
        const double w[2] = {v.w0, v.w1};
        for (int i = 0; i < 2; ++i) {
            double m[16];
            // Slot numbers index the bone list {kBoneA, kBoneB}. The middle vertex (100, 80) gives
            // (120, 80) and (140, 40), which average to (130, 60).
            boneMatrix(bones[slots[i]], m);
            p[0] += w[i] * (m[0] * v.x + m[4] * v.y + m[12]);
            p[1] += w[i] * (m[1] * v.x + m[5] * v.y + m[13]);
        }
        out.insert(out.end(), {float(p[0]), float(p[1]), 0.0f});
    }
    return out;
}

void drawReference() {
    std::vector<uint8_t> colours;
    for (const SkinVertex& v : kVertices) colours.insert(colours.end(), {v.r, v.g, v.b, 255});
    const std::vector<float> positions = referencePositions();
    // An identity model-view matrix, so the positions are drawn as computed.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // No buffers are bound, so the pointers below refer to client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
    glDrawElements(GL_TRIANGLES, GLsizei(kIndices.size()), GL_UNSIGNED_SHORT, kIndices.data());
    glDisableClientState(GL_COLOR_ARRAY);
}

class SkinningTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        glDisable(GL_TEXTURE_2D);
        // The shared GLPort state block is reset here and in TearDown, so each test starts from
        // the same value.
        GLPort::GGLState = GLPort::GLStateBlock(0);
        // The palette holds bones 5 and 9 and the marker entry 63 before any draw.
        fillPalette();
        const std::string bytes = dlfix::body(skinnedBody());
        // Returns 1 on success; the data is freed in TearDown with DeleteGraphicData.
        ASSERT_EQ(LoadGraphicDataFromMemory(bytes.data(), unsigned(bytes.size()), &data), 1);
        // Prepared once after loading; drawCall.vertexBuffer is the buffer the last test expects
        // bound after a palette draw.
        data->drawCall.rtInit(*data);
    }
    void TearDown() override {
        // Recording is turned off and cleared, so later tests see no calls.
        qzk_palette::setCallRecording(false);
        qzk_palette::clearRecordedCalls();
        DeleteGraphicData(data);
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    void drawModel() {
        GraphicData::draw_begin();
        data->setElementType(VF_ALL);
        data->drawSubset(0u, VF_ALL);
        GraphicData::draw_end();
    }
    GraphicData* data = nullptr;
};

TEST_F(SkinningTest, PaletteDrawMatchesTheMeshSkinnedInDoublePrecision) {
    drawReference();
    // The reference picture, captured before the screen is cleared for the model.
    const std::vector<qzk_test::Rgba> expected = qzk_test::readRegion(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight);
    // The reference really shows the turned and shared rows.
    EXPECT_EQ(qzk_test::readPixel(60, 60), (qzk_test::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(qzk_test::readPixel(175, 110), (qzk_test::Rgba{0, 0, 0, 255}));
    EXPECT_NE(qzk_test::readPixel(105, 100), (qzk_test::Rgba{0, 0, 0, 255}));
    qzk_test::clearScreen({0, 0, 0, 255});

    // A model-view matrix that the palette draw must ignore and keep.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Seven and three pixels in 16.16.
    glTranslatex(7 << 16, 3 << 16, 0);
    GLfixed before[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, before);
    // Selects the palette path; without this call the model draws as stored, as the unskinned test
    // shows.
    data->software_skinning();
    drawModel();
    EXPECT_EQ(qzk_test::readRegion(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight), expected);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
    GLfixed after[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, after);
    // The draw loads the palette from the model-view matrix, yet this matrix must come back
    // unchanged.
    EXPECT_EQ(std::vector<GLfixed>(after, after + 16), std::vector<GLfixed>(before, before + 16));
    // Palette state is switched off again after the draw.
    EXPECT_FALSE(glIsEnabled(GL_MATRIX_PALETTE_OES));
    EXPECT_FALSE(glIsEnabled(GL_WEIGHT_ARRAY_OES));
    EXPECT_FALSE(glIsEnabled(GL_MATRIX_INDEX_ARRAY_OES));
}

TEST_F(SkinningTest, RecordedCallsAndPaletteContents) {
    data->software_skinning();
    // Calls made before recording starts are dropped, so only the draw's own calls are compared.
    qzk_palette::clearRecordedCalls();
    qzk_palette::setCallRecording(true);
    drawModel();
    qzk_palette::setCallRecording(false);
    // 0x140C is GL_FIXED and 0x1401 is GL_UNSIGNED_BYTE: stride 36, with weights at byte 20 and
    // slot bytes at 16. Each of the four slots is then selected and loaded from the model-view
    // matrix.
    const std::vector<std::string> expected = {
        "glEnable(GL_MATRIX_PALETTE_OES)",
        "glEnableClientState(GL_MATRIX_INDEX_ARRAY_OES)",
        "glEnableClientState(GL_WEIGHT_ARRAY_OES)",
        "glWeightPointerOES(4, 0x140C, 36, 20)",
        "glMatrixIndexPointerOES(4, 0x1401, 36, 16)",
        "glCurrentPaletteMatrixOES(0)",
        "glLoadPaletteFromModelViewMatrixOES()",
        "glCurrentPaletteMatrixOES(1)",
        "glLoadPaletteFromModelViewMatrixOES()",
        "glCurrentPaletteMatrixOES(2)",
        "glLoadPaletteFromModelViewMatrixOES()",
        "glCurrentPaletteMatrixOES(3)",
        "glLoadPaletteFromModelViewMatrixOES()",
        "glDrawElements(12)",
        "glDisable(GL_MATRIX_PALETTE_OES)",
        "glDisableClientState(GL_MATRIX_INDEX_ARRAY_OES)",
        "glDisableClientState(GL_WEIGHT_ARRAY_OES)",
    };
    EXPECT_EQ(qzk_palette::recordedCalls(), expected);
    // Slots 0 and 1 hold bones 5 and 9; bone 64 and the 255 fill get the identity.
    double m[16];
    boneMatrix(kBoneB, m);
    for (int e = 0; e < 16; ++e) {
        // Exact float comparison holds because every entry is a whole number that 20.12 stores
        // exactly.
        EXPECT_EQ(qzk_palette::paletteMatrix(1)[e], float(m[e])) << e;
        EXPECT_EQ(qzk_palette::paletteMatrix(2)[e], (e % 5 == 0) ? 1.0f : 0.0f) << e;
        EXPECT_EQ(qzk_palette::paletteMatrix(3)[e], (e % 5 == 0) ? 1.0f : 0.0f) << e;
    }
    // Slot 0 holds bone 5, checked through its 20-pixel shift.
    EXPECT_EQ(qzk_palette::paletteMatrix(0)[12], 20.0f);
}

TEST_F(SkinningTest, WithoutThePaletteTheModelDrawsUnskinned) {
    // Skinning flag 0: drawn from the vertex buffer as stored.
    drawModel();
    // Pixel (101, 110) lies in the stored bottom band; (90, 60) is left of x 100, where no
    // unskinned vertex reaches.
    EXPECT_NE(qzk_test::readPixel(101, 110), (qzk_test::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(qzk_test::readPixel(90, 60), (qzk_test::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST_F(SkinningTest, StandInRestoresArraysBuffersAndMatrixMode) {
    data->software_skinning();
    GraphicData::draw_begin();
    data->setElementType(VF_ALL);
    glMatrixMode(GL_MODELVIEW);
    data->drawSubset(0u, VF_ALL);
    GLint arrayBuffer = -1, vertexBuffer = -1, stride = -1, type = -1, mode = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &vertexBuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &stride);
    glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &type);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    void* pointer = reinterpret_cast<void*>(1);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    // After the palette draw the model's own vertex buffer stays bound with its 36-byte GL_FIXED
    // layout, and the pointer is offset 0.
    EXPECT_EQ(GLuint(arrayBuffer), data->drawCall.vertexBuffer);
    EXPECT_EQ(GLuint(vertexBuffer), data->drawCall.vertexBuffer);
    EXPECT_EQ(stride, 36);
    EXPECT_EQ(type, GL_FIXED);
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GraphicData::draw_end();

    // A client-array draw with the projection mode current keeps that mode.
    const float positions[] = {10, 10, 0, 60, 10, 0, 10, 60, 0};
    // Slot 0 for every vertex, four bytes per vertex.
    const uint8_t slots[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Weight 1 on slot 0 and 0 on the other three, four weights per vertex.
    const float weights[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    glMatrixMode(GL_MODELVIEW);
    // Slot 0 is loaded from a (200, 100) translation; the push and pop leave the model-view matrix
    // as it was.
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(200, 100, 0);
    glCurrentPaletteMatrixOES(0);
    glLoadPaletteFromModelViewMatrixOES();
    glPopMatrix();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glWeightPointerOES(4, GL_FLOAT, 0, weights);
    glMatrixIndexPointerOES(4, GL_UNSIGNED_BYTE, 0, slots);
    glEnable(GL_MATRIX_PALETTE_OES);
    glEnableClientState(GL_WEIGHT_ARRAY_OES);
    glEnableClientState(GL_MATRIX_INDEX_ARRAY_OES);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4ub(0, 255, 0, 255);
    glMatrixMode(GL_PROJECTION);
    qzk_test::clearScreen({0, 0, 0, 255});
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, static_cast<const void*>(positions));
    // The triangle (10, 10), (60, 10), (10, 60), moved by slot 0, covers (215, 115); its
    // untranslated place (15, 15) stays black.
    EXPECT_EQ(qzk_test::readPixel(215, 115), (qzk_test::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(qzk_test::readPixel(15, 15), (qzk_test::Rgba{0, 0, 0, 255}));
    glDisable(GL_MATRIX_PALETTE_OES);
    glDisableClientState(GL_WEIGHT_ARRAY_OES);
    glDisableClientState(GL_MATRIX_INDEX_ARRAY_OES);
    // Palette state and matrix mode go back to their defaults for later tests.
    glMatrixMode(GL_MODELVIEW);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

}  // namespace
