// Byte-level builders of "DSPL" bodies, "DCGD" lists and "MTLY" files for
// the display-list tests, written from the file layout (not from the loader).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dlfix {

inline void u8(std::string& s, uint8_t v) { s.push_back(char(v)); }
inline void u32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 255));
}
inline void i32(std::string& s, int32_t v) { u32(s, uint32_t(v)); }
inline void f32(std::string& s, float v) {
    uint32_t w;
    std::memcpy(&w, &v, 4);
    u32(s, w);
}
inline void u16(std::string& s, uint16_t v) {
    s.push_back(char(v & 255));
    s.push_back(char(v >> 8));
}

// A material record: 48 parameter bytes (k, k+1, ...), texture index, name.
inline std::string materialRecord(uint8_t k, uint32_t textureIndex, const std::string& name) {
    std::string s;
    for (int i = 0; i < 48; ++i) u8(s, uint8_t(k + i));
    u32(s, textureIndex);
    u32(s, uint32_t(name.size()));
    if (!name.empty()) {
        s += name;
        s.push_back('\0');
    }
    return s;
}

struct Range {
    uint32_t type = 0, material = 0, firstIndex = 0, indexCount = 0, firstVertex = 0, vertexCount = 0;
    std::vector<uint8_t> palette;
};

struct Body {
    float translation[3] = {0, 0, 0};
    float scale = 1.0f;
    // Material entries written as they stand (flag, presence, record).
    std::vector<std::string> materialEntries;
    uint32_t skip = 0;
    uint32_t color = 0;
    uint8_t maxInflu = 0, maxPaletteSize = 0, boneCount = 0, carried = 0;
    uint32_t format = 1;
    uint32_t numberFormat = 16;
    int64_t stride = -1;  // -1: the stride of the format
    uint32_t indexSize = 2;
    std::vector<uint16_t> indices;
    std::string vertices;  // raw vertex bytes
    uint32_t vertexCount = 0;
    std::vector<Range> ranges;
    // Overrides of the stored counts (-1: the true count).
    int64_t storedIndexCount = -1;
    int64_t storedVertexCount = -1;
};

inline uint32_t strideOf(uint32_t f) {
    return (f & 1 ? 12 : 0) + (f & 2 ? 12 : 0) + (f & 4 ? 8 : 0) + (f & 8 ? 4 : 0) + (f & 16 ? 4 : 0) + (f & 32 ? 16 : 0);
}

inline std::string absentMaterial(uint8_t flag) { return std::string{char(flag), '\0'}; }
inline std::string presentMaterial(uint8_t flag, const std::string& record) {
    return std::string{char(flag), '\1'} + record;
}

// The body (the bytes after the "DSPL" tag), trailer included.
inline std::string body(const Body& b) {
    std::string s;
    for (float t : b.translation) f32(s, t);
    f32(s, b.scale);
    u32(s, uint32_t(b.materialEntries.size()));
    for (const std::string& e : b.materialEntries) s += e;
    u32(s, b.skip);
    u32(s, b.color);
    u8(s, b.maxInflu);
    u8(s, b.maxPaletteSize);
    u8(s, b.boneCount);
    u8(s, b.carried);
    u32(s, b.format);
    u32(s, b.numberFormat);
    u32(s, b.stride < 0 ? strideOf(b.format) : uint32_t(b.stride));
    u32(s, b.indexSize);
    u32(s, b.storedIndexCount < 0 ? uint32_t(b.indices.size()) : uint32_t(b.storedIndexCount));
    u32(s, b.storedVertexCount < 0 ? b.vertexCount : uint32_t(b.storedVertexCount));
    for (uint16_t i : b.indices) u16(s, i);
    s += b.vertices;
    u32(s, uint32_t(b.ranges.size()));
    for (const Range& r : b.ranges) {
        for (uint32_t w : {r.type, r.material, r.firstIndex, r.indexCount, r.firstVertex, r.vertexCount}) u32(s, w);
        u32(s, uint32_t(r.palette.size()));
        for (uint8_t p : r.palette) u8(s, p);
    }
    s += "DSPL";
    return s;
}

inline std::string blob(const Body& b) { return "DSPL" + body(b); }

inline std::string list(const std::vector<std::string>& blobs) {
    std::string s = "DCGD";
    u32(s, uint32_t(blobs.size()));
    for (const std::string& b : blobs) s += b;
    return s;
}

// One vertex of whole-pixel 16.16 values: position, optional colour.
inline std::string pixelVertex(int x, int y, int z = 0) {
    std::string s;
    i32(s, x * 65536);
    i32(s, y * 65536);
    i32(s, z * 65536);
    return s;
}
inline std::string rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return std::string{char(r), char(g), char(b), char(a)}; }

}  // namespace dlfix
