// DSPLGen: the tool side of the display-list format. Turns an exported mesh
// (per-vertex arrays and ranges of un-indexed primitives) into welded,
// indexed graphic data, regroups and strips its ranges, splits skinned
// meshes into ranges of at most 64 palette bones, and writes "DSPL" blobs,
// "DCGD" lists and "MTLY" material files.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"

namespace DSPLGen {

using DisplayListForGL::Color32;

struct MeshVertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
    float texCoord[2] = {0, 0};
    Color32 color;
    uint8_t boneIndex[4] = {0, 0, 0, 0};
    float boneWeight[4] = {0, 0, 0, 0};
};
static_assert(sizeof(MeshVertex) == 56, "fourteen 32-bit values");

struct AttributeRange {
    uint32_t primitiveType = 0;  // 0 triangle list, 1 triangle strip
    uint32_t material = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    std::vector<uint8_t> palette;
    std::vector<MeshVertex> localVertices;
    std::vector<uint16_t> localIndices;
};

struct OriDrawCallGData {
    uint8_t skip = 0;
    uint16_t color15 = 0;  // bits 0-4 red, 5-9 green, 10-14 blue
    uint32_t colorPresent = 0;
    uint32_t carried = 0;
    std::vector<AttributeRange> ranges;
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<std::array<float, 3>> normals;
    std::vector<uint16_t> colors15;
    std::vector<Color32> colors32;
    std::vector<std::array<uint8_t, 4>> boneIndices;
    std::vector<std::array<float, 4>> boneWeights;
};

struct DrawCallGData {
    uint32_t skip = 0;
    Color32 color;
    // Bytes: maxInflu, maxPaletteSize, highest bone + 1, carried.
    uint32_t header = 0;
    uint32_t vertexFormat = 0;
    uint32_t numberFormat = 16;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<AttributeRange> ranges;

    // Bytes writeToMemory writes.
    size_t blobSize() const;
    // One "DSPL" blob into dst (blobSize() bytes); returns its length.
    uint32_t writeToMemory(void* dst) const;
    static uint32_t writeListToMemory(void* dst, const DrawCallGData* list, unsigned int count);
    // A "DCGD" file; its length, or 0 when it cannot be written.
    static uint32_t writeListToFile(const char* path, const DrawCallGData* list, unsigned int count);
    uint32_t readFromMemory(const void*) { return 0; }
};

struct MaterialRecord {
    uint8_t parameters[48] = {};
    char name[36] = {};
    uint32_t textureIndex = 0;
};

struct MaterialArray {
    std::vector<MaterialRecord> materials;
    // False (nothing added) for a name over 35 characters.
    bool add(const uint8_t (&parameters)[48], const std::string& name, uint32_t textureIndex);
    // An "MTLY" file: 1, or 0 when it cannot be written.
    int saveFile(const char* path) const;
    int loadFromFile(const char*) { return 0; }
};

struct Triangle {
    uint16_t a = 0, b = 0, c = 0;
    uint32_t Hash() const { return uint32_t(a) + b + c; }
    // Equal when one is a rotation of the other (same winding).
    bool operator==(const Triangle& o) const {
        return (a == o.a && b == o.b && c == o.c) || (a == o.b && b == o.c && c == o.a) ||
               (a == o.c && b == o.a && c == o.b);
    }
    bool isDegenerate() const { return a == b || b == c || a == c; }
};

class TriangleHashTable {
public:
    TriangleHashTable();
    // False when an equal triangle is stored already.
    bool add(const Triangle& t);
    void clear();

private:
    std::vector<std::unique_ptr<std::vector<Triangle>>> mBuckets;
};

class VertexHashHelper {
public:
    VertexHashHelper(std::vector<MeshVertex>* vertices, std::vector<uint16_t>* indices);
    ~VertexHashHelper();
    VertexHashHelper(const VertexHashHelper&) = delete;
    VertexHashHelper& operator=(const VertexHashHelper&) = delete;

    static uint32_t HashVertex(const MeshVertex& v);
    // The number of the vertex equal to v (appended when new), also appended
    // to the indices.
    uint32_t addVertex(uint32_t hash, const MeshVertex* v);
    void deleteCache();

private:
    struct Entry {
        uint32_t vertex;
        Entry* next;
    };
    std::vector<MeshVertex>* mVertices;
    std::vector<uint16_t>* mIndices;
    std::vector<Entry*> mBuckets;
};

typedef bool (*AttributeRangeSortFunc)(const AttributeRange& a, const AttributeRange& b);
bool defaultAttributeRangeSortFunction(const AttributeRange& a, const AttributeRange& b);
void setAttributeRangeSortFunction(AttributeRangeSortFunc fn);
AttributeRangeSortFunc currentAttributeRangeSortFunction();

// A 15-bit colour (bits 0-4 red, 5-9 green, 10-14 blue) as bytes, alpha 255.
Color32 expandColor15(uint16_t color);

// Options: 1 stitched strips, 2 lists only, 4 cache-ordered vertices,
// 8 group ranges sharing a material, 16 strips in the skinning optimisation.
bool generateDrawCall(const OriDrawCallGData& in, DrawCallGData& out, bool sortedOrder);
bool convertAllPrimitiveToTriangleList(DrawCallGData& dc, bool sortedOrder, bool mergeMaterials, bool force);
bool optimizeDrawCall(const DrawCallGData& in, DrawCallGData& out, bool sortedOrder, unsigned int options);
bool optimizeDrawCallNV(const DrawCallGData& in, DrawCallGData& out, bool sortedOrder, unsigned int options);
bool optimizeSkinningMeshDrawCall(DrawCallGData& dc, bool, unsigned int options);

void WriteByteToMemory(const void* src, void*& cursor, unsigned int n);
void WriteToMemory(const std::string& s, void*& cursor);
using DisplayListForGL::ReadByteFromMemory;
using DisplayListForGL::ReadFromMemory;

}  // namespace DSPLGen
