// Writing generator graphic data as "DSPL" blobs and "DCGD" lists, and
// material arrays as "MTLY" files, in the loaders' layout.
#include <cstring>
#include <vector>

#include "General/Base/File.h"
#include "General/RenderSystem/DSPLGen/DSPLGen.h"

namespace DSPLGen {

namespace {

// Always little-endian, whatever the host order.
void put32(void*& cursor, uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    WriteByteToMemory(b, cursor, 4);
}
// Raw host bytes of the float, not converted.
void putFloat(void*& cursor, float f) { WriteByteToMemory(&f, cursor, 4); }
// Floats are stored as 16.16 fixed point words.
void putFixed(void*& cursor, float f) { put32(cursor, uint32_t(DisplayListForGL::FloatToFixed16(f))); }

bool hasGeometry(const DrawCallGData& d) { return !d.indices.empty() && !d.vertices.empty(); }

// Fields appear in bit order 1, 2, 4, 8, 16, 32. blobSize counts vertices as
// StrideOfFormat(format) bytes, so the two must agree or the buffer overruns.
void putVertex(void*& cursor, const MeshVertex& v, uint32_t format) {
    if (format & 1)
        for (float c : v.position) putFixed(cursor, c);
    if (format & 2)
        for (float c : v.normal) putFixed(cursor, c);
    if (format & 4)
        for (float c : v.texCoord) putFixed(cursor, c);
    if (format & 8) WriteByteToMemory(&v.color, cursor, 4);
    if (format & 16) WriteByteToMemory(v.boneIndex, cursor, 4);
    if (format & 32)
        for (float c : v.boneWeight) putFixed(cursor, c);
}

}  // namespace

// No bounds check: the caller sizes the buffer, and the cursor is left after the copied bytes.
void WriteByteToMemory(const void* src, void*& cursor, unsigned int n) {
    std::memcpy(cursor, src, n);
    cursor = static_cast<uint8_t*>(cursor) + n;
}

// A length word, then the bytes and the terminator; "ab" takes 4 + 3 = 7 bytes. An empty string
// writes only the length word.
void WriteToMemory(const std::string& s, void*& cursor) {
    put32(cursor, uint32_t(s.size()));
    if (!s.empty()) WriteByteToMemory(s.c_str(), cursor, unsigned(s.size()) + 1);
}

size_t DrawCallGData::blobSize() const {
    // 60 fixed bytes are counted: tag 4, floats 16, and ten header words 40. Then 2 bytes per
    // index, the stride per vertex, and the range count 4. Each range adds 28 bytes plus its
    // palette, and the closing tag adds 4. For example, 3 indices, 3 vertices of 12 bytes and one
    // range without a palette total 138.
    size_t n = 4 + 16 + 4 + 12 + 24 + indices.size() * 2 + vertices.size() * DisplayListForGL::StrideOfFormat(vertexFormat) + 4;
    if (hasGeometry(*this))
        for (const AttributeRange& r : ranges) n += 28 + r.palette.size();
    return n + 4;
}

uint32_t DrawCallGData::writeToMemory(void* dst) const {
    void* cursor = dst;
    WriteByteToMemory(DisplayListForGL::DisplayList_Tag, cursor, 4);
    for (float f : {0.0f, 0.0f, 0.0f, 1.0f}) putFloat(cursor, f);
    put32(cursor, 0);
    put32(cursor, skip);
    WriteByteToMemory(&color, cursor, 4);
    put32(cursor, header);
    put32(cursor, vertexFormat);
    put32(cursor, 16);
    put32(cursor, DisplayListForGL::StrideOfFormat(vertexFormat));
    put32(cursor, 2);
    put32(cursor, uint32_t(indices.size()));
    put32(cursor, uint32_t(vertices.size()));
    for (uint16_t i : indices) {
        const uint8_t b[2] = {uint8_t(i), uint8_t(i >> 8)};
        WriteByteToMemory(b, cursor, 2);
    }
    for (const MeshVertex& v : vertices) putVertex(cursor, v, vertexFormat);
    const bool geometry = hasGeometry(*this);
    // Ranges are written only when there are both indices and vertices; otherwise the count is 0,
    // matching blobSize.
    put32(cursor, geometry ? uint32_t(ranges.size()) : 0);
    for (size_t k = 0; geometry && k < ranges.size(); ++k) {
        const AttributeRange& r = ranges[k];
        for (uint32_t w : {r.primitiveType, r.material, r.firstIndex, r.indexCount, r.firstVertex, r.vertexCount})
            put32(cursor, w);
        put32(cursor, uint32_t(r.palette.size()));
        if (!r.palette.empty()) WriteByteToMemory(r.palette.data(), cursor, unsigned(r.palette.size()));
    }
    WriteByteToMemory(DisplayListForGL::DisplayList_Tag, cursor, 4);
    return uint32_t(static_cast<uint8_t*>(cursor) - static_cast<uint8_t*>(dst));
}

// Blobs are written back to back; dst must hold the sum of their blobSize values.
uint32_t DrawCallGData::writeListToMemory(void* dst, const DrawCallGData* list, unsigned int count) {
    uint32_t total = 0;
    for (unsigned int i = 0; i < count; ++i) total += list[i].writeToMemory(static_cast<uint8_t*>(dst) + total);
    return total;
}

// The layout is the "DCGD" tag, the count, then the blobs. The whole buffer is built first; a null
// path or any failure to open, write or close gives 0.
uint32_t DrawCallGData::writeListToFile(const char* path, const DrawCallGData* list, unsigned int count) {
    // The working buffer is sized from the list, never a fixed size.
    size_t size = 0;
    for (unsigned int i = 0; i < count; ++i) size += list[i].blobSize();
    std::vector<uint8_t> buffer(8 + size);
    std::memcpy(buffer.data(), DisplayListForGL::DrawCallGData_Tag, 4);
    void* at = buffer.data() + 4;
    put32(at, count);
    const uint32_t length = writeListToMemory(buffer.data() + 8, list, count);
    File file;
    if (path == nullptr || !file.open(path, "wb")) return 0;
    if (file.write(buffer.data(), 1, length + 8) != length + 8) return 0;
    return file.close() == 1 ? length + 8 : 0;
}

bool MaterialArray::add(const uint8_t (&parameters)[48], const std::string& name, uint32_t textureIndex) {
    MaterialRecord m;
    // The name plus its terminator must fit 36 bytes, so a 36-character name is refused.
    if (name.size() > sizeof m.name - 1) return false;
    std::memcpy(m.parameters, parameters, 48);
    std::memcpy(m.name, name.c_str(), name.size() + 1);
    m.textureIndex = textureIndex;
    materials.push_back(m);
    return true;
}

// Each record is 48 parameter bytes, the texture index and the length-prefixed name: 56 + length +
// 1 bytes, so "wood" takes 61. An empty name takes 56. Returns 0 on a null path or any file
// failure.
int MaterialArray::saveFile(const char* path) const {
    std::vector<uint8_t> buffer(8);
    std::memcpy(buffer.data(), DisplayListForGL::MaterialArray_Tag, 4);
    void* at = buffer.data() + 4;
    put32(at, uint32_t(materials.size()));
    for (const MaterialRecord& m : materials) {
        // Length is capped at 35, so the read stays inside the name array even without a
        // terminator.
        const size_t length = strnlen(m.name, sizeof m.name - 1);
        const size_t start = buffer.size();
        buffer.resize(start + 56 + (length != 0 ? length + 1 : 0));
        void* cursor = buffer.data() + start;
        WriteByteToMemory(m.parameters, cursor, 48);
        put32(cursor, m.textureIndex);
        WriteToMemory(std::string(m.name, length), cursor);
    }
    File file;
    if (path == nullptr || !file.open(path, "wb")) return 0;
    if (file.write(buffer.data(), 1, unsigned(buffer.size())) != buffer.size()) return 0;
    return file.close() == 1 ? 1 : 0;
}

}  // namespace DSPLGen
