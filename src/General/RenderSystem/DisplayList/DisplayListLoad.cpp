// Parsing of "DSPL" bodies, "DCGD" graphic-data lists and "MTLY" material
// lists into DisplayListForGL records, with every count checked against the
// bytes left and the cross-references checked before a body is accepted.
#include <cstring>
#include <new>

#include "General/Base/File.h"
#include "General/RenderSystem/DisplayList/BlobCursor.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"

namespace DisplayListForGL {

namespace {

// Counter behind the draw-call IDs; GenDrawCallID increments first, so after a reset the first ID
// is 1.
uint32_t __drawCallGenerator = 0;

// A length-prefixed string read through the bounded string reader.
bool readString(BlobCursor& c, char*& text) {
    // The string reader works on a copy of the position, and the cursor moves only when the whole
    // string was read.
    const void* at = c.pos;
    text = nullptr;
    if (!ReadStringHeap(at, c.end, text)) return false;
    c.pos = static_cast<const uint8_t*>(at);
    return true;
}

bool readMaterialRecord(BlobCursor& c, Material& m) {
    // A record is 48 parameter bytes, a 32-bit texture index and a string, so at least 56 bytes,
    // as the material list loader assumes.
    return c.take(m.parameters, sizeof m.parameters) && c.u32(m.textureIndex) && readString(c, m.name);
}

bool readMaterials(BlobCursor& c, GraphicData& out) {
    uint32_t count = 0;
    if (!c.u32(count)) return false;
    // Every entry takes at least 2 bytes.
    if (!c.has(uint64_t(count) * 2)) return false;
    // Zero materials leave materials null and materialCount 0, which turns off the material-index
    // check in readRange.
    if (count == 0) return true;
    out.materials = new Material[count];
    // The count is stored before reading, so a failure part-way still lets release free every
    // allocated entry.
    out.materialCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t flag = 0, present = 0;
        // Each entry starts with a flag byte and a presence byte; an absent record keeps its
        // defaults.
        if (!c.u8(flag) || !c.u8(present)) return false;
        out.materials[i].flag = flag != 0;
        if (present != 0 && !readMaterialRecord(c, out.materials[i])) return false;
    }
    return true;
}

bool readDrawCallHeader(BlobCursor& c, GraphicData& out) {
    DrawCallGData& dc = out.drawCall;
    // The header fields in file order, 36 bytes in all; the && chain stops at the first short
    // read.
    return c.u32(out.skip) && c.take(&out.color, 4) && c.u8(out.maxInflu) && c.u8(out.maxPaletteSize) &&
           c.u8(out.boneCount) && c.u8(out.carried) && c.u32(dc.vertexFormat) && c.u32(dc.numberFormat) &&
           c.u32(dc.stride) && c.u32(dc.indexSize) && c.u32(dc.indexCount) && c.u32(dc.vertexCount);
}

bool readVerticesAndIndices(BlobCursor& c, DrawCallGData& dc) {
    // Positions are required, and any bit outside VF_ALL is refused.
    if ((dc.vertexFormat & VF_POSITION) == 0 || (dc.vertexFormat & ~uint32_t(VF_ALL)) != 0) return false;
    if (dc.stride != StrideOfFormat(dc.vertexFormat) || dc.indexSize != 2) return false;
    const uint64_t indexBytes = uint64_t(dc.indexCount) * 2;
    const uint64_t vertexBytes = uint64_t(dc.vertexCount) * dc.stride;
    // Both arrays are checked together in 64 bits, so the takes below cannot run short and their
    // results need no check. The 64-bit sums also avoid wrapping, e.g. 0x40000000 vertices of 16
    // bytes.
    if (!c.has(indexBytes + vertexBytes)) return false;
    if (dc.indexCount != 0) {
        dc.indices = new uint16_t[dc.indexCount];
        c.take(dc.indices, indexBytes);
        // Every index must be below the vertex count, so a body with indices but no vertices is
        // always refused.
        for (uint32_t i = 0; i < dc.indexCount; ++i)
            if (dc.indices[i] >= dc.vertexCount) return false;
    }
    if (dc.vertexCount != 0) {
        dc.vertices = new uint8_t[vertexBytes];
        c.take(dc.vertices, vertexBytes);
    }
    return true;
}

bool readRange(BlobCursor& c, const GraphicData& out, AttributeRange& r) {
    uint32_t words[6];
    for (uint32_t& w : words)
        if (!c.u32(w)) return false;
    // Six words are read but only the first four are used, each cut to 16 bits (0x10005 becomes
    // 5), and the bounds check below applies to the cut values.
    r.primitiveType = static_cast<uint16_t>(words[0]);
    r.materialIndex = static_cast<uint16_t>(words[1]);
    r.firstIndex = static_cast<uint16_t>(words[2]);
    r.indexCount = static_cast<uint16_t>(words[3]);
    if (uint32_t(r.firstIndex) + r.indexCount > out.drawCall.indexCount) return false;
    if (out.materialCount != 0 && r.materialIndex >= out.materialCount) return false;
    uint32_t paletteLength = 0;
    if (!c.u32(paletteLength) || !c.has(paletteLength)) return false;
    // The palette is maxPaletteSize bytes set to 255, then the first min(length, size) stored
    // bytes are copied over it: length 3 with size 8 leaves bytes 3 to 7 at 255. With either value
    // 0 the palette stays null.
    if (paletteLength != 0 && out.maxPaletteSize != 0) {
        r.palette = new uint8_t[out.maxPaletteSize];
        std::memset(r.palette, 255, out.maxPaletteSize);
        std::memcpy(r.palette, c.pos, paletteLength < out.maxPaletteSize ? paletteLength : out.maxPaletteSize);
    }
    // Moves past all the stored bytes, which has() checked above, including any beyond
    // maxPaletteSize.
    c.pos += paletteLength;
    return true;
}

bool readRanges(BlobCursor& c, GraphicData& out) {
    uint32_t count = 0;
    if (!c.u32(count)) return false;
    // Every entry takes at least 28 bytes.
    if (!c.has(uint64_t(count) * 28)) return false;
    if (count == 0) return true;
    out.ranges = new AttributeRange[count];
    // Stored before the ranges are read, so release can free a partly read array.
    out.attributeNum = count;
    for (uint32_t i = 0; i < count; ++i)
        if (!readRange(c, out, out.ranges[i])) return false;
    return true;
}

bool parseBody(BlobCursor& c, GraphicData& out) {
    // The body order is translation (12 bytes), scale (4), materials, header, indices, vertices,
    // ranges and a 4-byte trailer that is skipped.
    return c.take(out.translation, 12) && c.take(&out.scale, 4) && readMaterials(c, out) &&
           readDrawCallHeader(c, out) && readVerticesAndIndices(c, out.drawCall) && readRanges(c, out) &&
           c.skip(4);
}

// Frees what a failed parse allocated and zeroes the record again.
void clearRecord(GraphicData& out) {
    // release frees the materials and ranges, the destructor frees the draw call's arrays, and
    // placement new restores every default.
    out.release();
    out.~GraphicData();
    new (&out) GraphicData();
}

bool readWholeFile(const char* path, File::FBuffer& buffer) {
    File file;
    return path != nullptr && file.open(path, "rb") && file.readFile2Buf(&buffer);
}

}  // namespace

int LoadGraphicDataFromMemory(const void* body, unsigned int length, GraphicData& out, unsigned int* consumed) {
    // On failure the record is cleared and no ID is taken; on success consumed gets the bytes
    // parsed, trailer included.
    if (body == nullptr) return 0;
    BlobCursor c(body, length);
    if (!parseBody(c, out)) {
        clearRecord(out);
        return 0;
    }
    out.drawCallID = GenDrawCallID();
    if (consumed != nullptr) *consumed = static_cast<unsigned int>(c.pos - static_cast<const uint8_t*>(body));
    return 1;
}

int LoadGraphicDataFromMemory(const void* body, unsigned int length, GraphicData** out) {
    if (out == nullptr) return 0;
    // On failure the parse has already cleared the record, so only the record itself is deleted
    // here.
    GraphicData* data = new GraphicData();
    if (!LoadGraphicDataFromMemory(body, length, *data, nullptr)) {
        delete data;
        return 0;
    }
    *out = data;
    return 1;
}

int LoadGraphicDataFromFile(const char* path, GraphicData** out) {
    if (out == nullptr) return 0;
    File::FBuffer buffer;
    if (!readWholeFile(path, buffer)) return 0;
    // The loaded record holds its own copies of the data (the cursor copies bytes out), so the
    // file buffer can be released.
    const int result = LoadGraphicDataFromMemory(buffer.buffer, static_cast<unsigned int>(buffer.length), out);
    File::releaseFileBuf(&buffer);
    return result;
}

bool LoadGraphicDataListFromMemory(const void* data, unsigned int length, GraphicData** list, unsigned int* count) {
    // Outputs are set to null and 0 first, so every failure leaves them that way.
    if (list == nullptr || count == nullptr) return false;
    *list = nullptr;
    *count = 0;
    if (data == nullptr) return false;
    BlobCursor c(data, length);
    uint32_t n = 0;
    // A blob is at least a tag, a body header and a trailer: 64 bytes.
    if (!c.tag(DrawCallGData_Tag) || !c.u32(n) || !c.has(uint64_t(n) * 64)) return false;
    // Records are default-constructed up front, so DeleteGraphicDataList can release all n
    // whatever point a failure reaches.
    GraphicData* records = n != 0 ? new GraphicData[n] : nullptr;
    for (uint32_t i = 0; i < n; ++i) {
        unsigned int used = 0;
        // Each entry is a DSPL tag then a body parsed from the bytes left; the cursor moves by
        // what the body used. Draw-call IDs are taken in list order.
        if (!c.tag(DisplayList_Tag) || !LoadGraphicDataFromMemory(c.pos, static_cast<unsigned int>(c.left()),
                                                                  records[i], &used)) {
            DeleteGraphicDataList(records, n);
            return false;
        }
        c.pos += used;
    }
    *list = records;
    *count = n;
    return true;
}

bool LoadGraphicDataListFromFile(const char* path, GraphicData** list, unsigned int* count) {
    if (list == nullptr || count == nullptr) return false;
    *list = nullptr;
    *count = 0;
    File::FBuffer buffer;
    if (!readWholeFile(path, buffer)) return false;
    const bool ok = LoadGraphicDataListFromMemory(buffer.buffer, static_cast<unsigned int>(buffer.length), list, count);
    File::releaseFileBuf(&buffer);
    return ok;
}

bool LoadMaterialListFromMemory(const void* data, unsigned int length, Material** list, unsigned int* count) {
    if (list == nullptr || count == nullptr) return false;
    *list = nullptr;
    *count = 0;
    if (data == nullptr) return false;
    BlobCursor c(data, length);
    uint32_t n = 0;
    // A record is at least 56 bytes.
    if (!c.tag(MaterialArray_Tag) || !c.u32(n) || !c.has(uint64_t(n) * 56)) return false;
    Material* materials = n != 0 ? new Material[n] : nullptr;
    for (uint32_t i = 0; i < n; ++i) {
        // On failure, entries 0 to i are released, the partly read one included, before the array
        // is freed.
        if (!readMaterialRecord(c, materials[i])) {
            for (uint32_t j = 0; j <= i; ++j) materials[j].release();
            delete[] materials;
            return false;
        }
    }
    *list = materials;
    *count = n;
    return true;
}

bool LoadMaterialListFromFile(const char* path, Material** list, unsigned int* count) {
    if (list == nullptr || count == nullptr) return false;
    *list = nullptr;
    *count = 0;
    File::FBuffer buffer;
    if (!readWholeFile(path, buffer)) return false;
    const bool ok = LoadMaterialListFromMemory(buffer.buffer, static_cast<unsigned int>(buffer.length), list, count);
    File::releaseFileBuf(&buffer);
    return ok;
}

void DeleteGraphicData(GraphicData* data) {
    if (data == nullptr) return;
    data->release();
    delete data;
}

void DeleteGraphicDataList(GraphicData* list, unsigned int count) {
    if (list == nullptr) return;
    // release frees materials and ranges, and delete[] runs each record's destructor, which frees
    // its draw call.
    for (unsigned int i = 0; i < count; ++i) list[i].release();
    delete[] list;
}

void ResetDrawCallID() { __drawCallGenerator = 0; }
unsigned int GenDrawCallID() { return ++__drawCallGenerator; }
unsigned int GetCurrentDrawCallID() { return __drawCallGenerator; }
// A constant 1.
unsigned int GetDrawCallStride() { return 1; }

bool ReadByteFromMemory(void* dst, const void*& cursor, const void* end, unsigned int n) {
    const auto* from = static_cast<const uint8_t*>(cursor);
    const auto* last = static_cast<const uint8_t*>(end);
    // Fails on a null cursor or an end before the cursor.
    if (from == nullptr || last < from) return false;
    BlobCursor c(from, static_cast<size_t>(last - from));
    // take copies nothing when fewer than n bytes remain, so the cursor and dst stay as they were.
    if (!c.take(dst, n)) return false;
    cursor = c.pos;
    return true;
}

// L, then L + 1 bytes when L is not 0. The text keeps its L characters (a
// zero inside stops it, as with any C text).
bool ReadStringHeap(const void*& cursor, const void* end, char*& text) {
    text = nullptr;
    const void* at = cursor;
    uint32_t length = 0;
    if (!ReadByteFromMemory(&length, at, end, 4)) return false;
    if (length != 0) {
        // The stored text takes L + 1 bytes (its terminator byte is stored too). The 64-bit sum
        // keeps L = 0xFFFFFFFF from wrapping to 0.
        if (uint64_t(length) + 1 > uint64_t(static_cast<const uint8_t*>(end) - static_cast<const uint8_t*>(at)))
            return false;
        text = new char[uint64_t(length) + 1];
        // Reads all L + 1 bytes, then writes the terminator at L whatever the stored last byte
        // was.
        ReadByteFromMemory(text, at, end, length + 1);
        text[length] = '\0';
    }
    // The cursor moves only after the whole string was read.
    cursor = at;
    return true;
}

void RelaseStringHeap(char*& text) {
    delete[] text;
    text = nullptr;
}

bool ReadFromMemory(std::string& s, const void*& cursor, const void* end) {
    const void* at = cursor;
    uint32_t length = 0;
    if (!ReadByteFromMemory(&length, at, end, 4)) return false;
    // The text is read in place; assign copies L bytes, and the stored terminator is stepped over.
    // With L = 0 the string is empty and only the 4-byte length is consumed.
    const uint8_t* text = static_cast<const uint8_t*>(at);
    if (length != 0) {
        if (uint64_t(length) + 1 > uint64_t(static_cast<const uint8_t*>(end) - text)) return false;
        at = text + length + 1;
    }
    s.assign(reinterpret_cast<const char*>(text), length);
    cursor = at;
    return true;
}

}  // namespace DisplayListForGL
