// Run-time preparation of loaded graphic data: the vertex layout, the number
// conversion to 16.16, the baked translation and scale, the GL upload, the
// tint buffer, and the release of every record.
#include <GLES/gl.h>

#include <cstring>

#include "General/Debug/Assert.h"
#include "General/Math/Fixed.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Common/RacingMath.h"

namespace DisplayListForGL {

AttributeRange AttributeRange::__empty;
DrawCallGData DrawCallGData::__empty;
GraphicData GraphicData::__empty;

namespace {

// Goes through memcpy so a component may sit at any alignment inside the vertex bytes; the word
// keeps the machine's byte order.
int32_t load32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void store32(uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); }

}  // namespace

// Bytes per vertex are the sum of each present attribute's size, using the same sizes rtInit
// places them with. For example, position, texture coordinate and colour give 12 + 8 + 4 = 24.
uint32_t StrideOfFormat(uint32_t format) {
    uint32_t stride = 0;
    if (format & VF_POSITION) stride += 12;
    if (format & VF_NORMAL) stride += 12;
    if (format & VF_TEXCOORD) stride += 8;
    if (format & VF_COLOR) stride += 4;
    if (format & VF_BONE_INDEX) stride += 4;
    if (format & VF_BONE_WEIGHT) stride += 16;
    return stride;
}

// value x 16 is exact in single precision, so the 20.12 conversion of it is
// value x 65536 rounded half away from zero, saturated, not-a-number 0.
int32_t FloatToFixed16(float value) { return gFloatToFx32(value * 16.0f); }

// For NF_FLOAT the raw word is reinterpreted as a float. A 20.12 word is widened by an unsigned
// 4-bit shift, so 0x1000 (1.0) becomes 0x10000, and its top 4 bits are dropped rather than
// saturated. Any other format is taken as already 16.16.
int32_t ConvertToFixed16(uint32_t raw, uint32_t numberFormat) {
    if (numberFormat == NF_FLOAT) {
        float f;
        std::memcpy(&f, &raw, 4);
        return FloatToFixed16(f);
    }
    if (numberFormat == NF_FIXED_20_12) return static_cast<int32_t>(raw << 4);
    return static_cast<int32_t>(raw);
}

// Nulling the name makes a second release harmless.
void Material::release() {
    delete[] name;
    name = nullptr;
}

AttributeRange::~AttributeRange() { delete[] palette; }

// Each material's name is freed before the array that holds it; drawCall and its GL buffers are
// not touched here.
void GraphicData::release() {
    for (uint32_t i = 0; i < materialCount; ++i) materials[i].release();
    delete[] materials;
    materials = nullptr;
    delete[] ranges;
    ranges = nullptr;
}

DrawCallGData::~DrawCallGData() {
    delete[] reserved;
    delete[] vertices;
    delete[] indices;
    delete[] extraColorBuffer;
    delete[] sw_extra_vertices;
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer != 0) glDeleteBuffers(1, &indexBuffer);
    if (secondaryVertexBuffer != 0) glDeleteBuffers(1, &secondaryVertexBuffer);
}

// Converts count consecutive 4-byte components at offset in every vertex to 16.16 in place, so
// each component must pass through it only once. The 64-bit bound check skips a span that would
// run past the vertex, e.g. stride 24, offset 20 and count 2 give 28 > 24.
void DrawCallGData::cooking(unsigned int offset, unsigned int count) {
    if (vertices == nullptr || (numberFormat != NF_FLOAT && numberFormat != NF_FIXED_20_12)) return;
    if (uint64_t(offset) + uint64_t(count) * 4 > stride) return;
    for (uint32_t v = 0; v < vertexCount; ++v) {
        uint8_t* p = vertices + size_t(v) * stride + offset;
        for (unsigned int i = 0; i < count; ++i, p += 4)
            store32(p, ConvertToFixed16(static_cast<uint32_t>(load32(p)), numberFormat));
    }
}

// Offsets follow the fixed order position, normal, texture coordinate, colour, bone index, bone
// weight. A position, texture coordinate and colour format therefore gets 0, 12 and 20 within a
// 24-byte stride, and absent attributes keep their old offsets.
void DrawCallGData::rtInit(GraphicData& owner) {
    stride = StrideOfFormat(vertexFormat);
    uint32_t at = 0;
    auto place = [&](uint32_t bit, uint32_t& offset, uint32_t size) {
        if (vertexFormat & bit) {
            offset = at;
            at += size;
        }
    };
    place(VF_POSITION, positionOffset, 12);
    place(VF_NORMAL, normalOffset, 12);
    place(VF_TEXCOORD, texCoordOffset, 8);
    place(VF_COLOR, colorOffset, 4);
    place(VF_BONE_INDEX, boneIndexOffset, 4);
    place(VF_BONE_WEIGHT, boneWeightOffset, 16);
    // Colour and bone indices stay as bytes, matching the unsigned-byte pointers drawSubset sets
    // for them.
    if (vertexFormat & VF_POSITION) cooking(positionOffset, 3);
    if (vertexFormat & VF_NORMAL) cooking(normalOffset, 3);
    if (vertexFormat & VF_TEXCOORD) cooking(texCoordOffset, 2);
    if (vertexFormat & VF_BONE_WEIGHT) cooking(boneWeightOffset, 4);
    delete[] reserved;
    reserved = nullptr;

    // Runs after cooking, so positions are already 16.16. The 64-bit product of two 16.16 values,
    // plus 32768 and shifted right 16, rounds back to 16.16: x 2.0 (0x20000) scaled by 1.5
    // (0x18000) gives 0x30000, and a translation of 1.0 then makes 4.0. The addition wraps.
    if (vertexCount != 0 && vertices != nullptr && (vertexFormat & VF_POSITION)) {
        const int64_t s = FloatToFixed16(owner.scale);
        const int32_t t[3] = {FloatToFixed16(owner.translation[0]), FloatToFixed16(owner.translation[1]),
                              FloatToFixed16(owner.translation[2])};
        for (uint32_t v = 0; v < vertexCount; ++v) {
            uint8_t* p = vertices + size_t(v) * stride + positionOffset;
            for (int k = 0; k < 3; ++k) {
                const int32_t scaled = static_cast<int32_t>(static_cast<uint64_t>((load32(p + 4 * k) * s + 32768) >> 16));
                store32(p + 4 * k, static_cast<int32_t>(static_cast<uint32_t>(scaled) + static_cast<uint32_t>(t[k])));
            }
        }
    }

    // Indices are uploaded at 2 bytes each, matching the GL_UNSIGNED_SHORT draws. Clearing the
    // secondary name makes set_color upload only the primary buffer.
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount) * stride, vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount) * 2, indices, GL_STATIC_DRAW);
    secondaryVertexBuffer = 0;
}

// At least one byte is allocated so an empty draw call still gets a non-null buffer, which
// set_color requires.
void DrawCallGData::make_extraColorBuffer() {
    delete[] extraColorBuffer;
    const size_t bytes = size_t(vertexCount) * stride;
    extraColorBuffer = new uint8_t[bytes != 0 ? bytes : 1];
    if (bytes != 0 && vertices != nullptr) std::memcpy(extraColorBuffer, vertices, bytes);
}

void DrawCallGData::set_color(Color32 color) {
    // Without a colour attribute the colour offset is 0 and would overwrite
    // every position's x: nothing to tint then.
    if (extraColorBuffer == nullptr || (vertexFormat & VF_COLOR) == 0 || vertices == nullptr) return;
    // Each call starts again from the untinted vertices, so tints never build up. The colour's 4
    // bytes overwrite every vertex's colour, and the re-upload replaces the static store with a
    // dynamic one.
    const size_t bytes = size_t(vertexCount) * stride;
    std::memcpy(extraColorBuffer, vertices, bytes);
    for (uint32_t v = 0; v < vertexCount; ++v) std::memcpy(extraColorBuffer + size_t(v) * stride + colorOffset, &color, 4);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), extraColorBuffer, GL_DYNAMIC_DRAW);
    if (secondaryVertexBuffer != 0) {
        QZK_ASSERT_MSG(sw_extra_vertices != nullptr, "sw_extra_vertices != __null");
        glBindBuffer(GL_ARRAY_BUFFER, secondaryVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), sw_extra_vertices, GL_DYNAMIC_DRAW);
    }
}

}  // namespace DisplayListForGL
