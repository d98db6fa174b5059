// DisplayListForGL: the records of a loaded model block (graphic data with
// its materials, attribute ranges and GL draw call), the loaders of "DSPL"
// bodies, "DCGD" lists and "MTLY" material lists, the run-time preparation
// that converts vertices to 16.16 and uploads them, the draw-call
// identifiers, the bounding volumes and the drawing operations.
#pragma once
#include <cstdint>
#include <string>

#include "General/Math/Fixed.h"
#include "General/Math/Math3DBox.h"
#include "General/Math/Math3DMatrix.h"
#include "General/RenderSystem/DisplayList/MaterialTexture.h"

namespace DisplayListForGL {

// Bytes red, green, blue, alpha in memory.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};
static_assert(sizeof(Color32) == 4, "four colour bytes");

inline constexpr char DisplayList_Tag[4] = {'D', 'S', 'P', 'L'};
inline constexpr char DrawCallGData_Tag[4] = {'D', 'C', 'G', 'D'};
inline constexpr char MaterialArray_Tag[4] = {'M', 'T', 'L', 'Y'};

// Vertex format bits, in the order the attributes sit in a vertex.
enum VertexFormat : uint32_t {
    VF_POSITION = 1,
    VF_NORMAL = 2,
    VF_TEXCOORD = 4,
    VF_COLOR = 8,
    VF_BONE_INDEX = 16,
    VF_BONE_WEIGHT = 32,
    VF_ALL = 63,
};

// Number formats of stored vertex values.
enum NumberFormat : uint32_t { NF_FLOAT = 0, NF_FIXED_20_12 = 12, NF_FIXED_16_16 = 16 };

// Bytes per vertex of a format (sum of the present attributes).
uint32_t StrideOfFormat(uint32_t format);
// A stored vertex value (float, 20.12 or 16.16 after the number format) in 16.16.
int32_t ConvertToFixed16(uint32_t raw, uint32_t numberFormat);
// A float in 16.16: x 65536, half away from zero, truncated; beyond the
// 32-bit range it saturates and not-a-number gives 0.
int32_t FloatToFixed16(float value);

struct Material {
    Material() = default;
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;
    void release();

    uint8_t parameters[48] = {};
    char* name = nullptr;
    bool flag = false;
    uint32_t textureIndex = 0;
    MaterialTexture* texture = nullptr;
};

struct AttributeRange {
    AttributeRange() = default;
    ~AttributeRange();
    AttributeRange(const AttributeRange&) = delete;
    AttributeRange& operator=(const AttributeRange&) = delete;

    uint16_t primitiveType = 0;
    uint16_t materialIndex = 0;
    uint16_t firstIndex = 0;
    uint16_t indexCount = 0;
    // maxPaletteSize bytes, null when the stored palette is empty.
    uint8_t* palette = nullptr;

    static AttributeRange __empty;
};

struct GraphicData;

struct DrawCallGData {
    DrawCallGData() = default;
    ~DrawCallGData();
    DrawCallGData(const DrawCallGData&) = delete;
    DrawCallGData& operator=(const DrawCallGData&) = delete;

    // Converts the stored numbers to 16.16, bakes the owner's translation and
    // scale into the positions and uploads vertices and indices.
    void rtInit(GraphicData& owner);
    // Converts count values starting at byte offset in every vertex.
    void cooking(unsigned int offset, unsigned int count);
    // Tinting: a copy of the vertex data whose colours set_color replaces.
    void make_extraColorBuffer();
    void set_color(Color32 color);
    void set_alpha(unsigned char) {}
    void set_dark(bool) {}
    void resume_color() {}

    uint32_t vertexFormat = 0;
    uint32_t numberFormat = 0;
    uint32_t stride = 0;
    uint32_t indexSize = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    uint8_t* vertices = nullptr;
    uint16_t* indices = nullptr;
    uint32_t positionOffset = 0;
    uint32_t normalOffset = 0;
    uint32_t texCoordOffset = 0;
    uint32_t colorOffset = 0;
    uint32_t boneIndexOffset = 0;
    uint32_t boneWeightOffset = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    uint8_t* reserved = nullptr;
    uint32_t secondaryVertexBuffer = 0;
    uint8_t* extraColorBuffer = nullptr;
    uint8_t* sw_extra_vertices = nullptr;

    static DrawCallGData __empty;
};

struct GraphicData {
    GraphicData() = default;
    GraphicData(const GraphicData&) = delete;
    GraphicData& operator=(const GraphicData&) = delete;

    // Frees materials and ranges; the draw call is left to its destructor.
    void release();

    // Array state around drawing.
    static void draw_begin();
    static void draw_end();
    void debug_draw_begin() const;
    void setElementType(unsigned int mask) const;
    // Draws one range with the attributes in mask AND the vertex format; 0
    // when the skip word is set.
    int drawSubset(const AttributeRange& range, unsigned int mask) const;
    int drawSubset(unsigned int subsetIndex, unsigned int mask) const;
    int debug_draw() const;
    void software_skinning() { hardwareSkinning = 1; }
    void hardware_skinning() {
        if (drawCall.vertexFormat & VF_BONE_WEIGHT) hardwareSkinning = 1;
    }

    float translation[3] = {};
    float scale = 0.0f;
    uint32_t skip = 0;
    Color32 color;
    uint8_t maxInflu = 0;
    uint8_t maxPaletteSize = 0;
    uint8_t boneCount = 0;
    uint8_t carried = 0;
    uint32_t attributeNum = 0;
    AttributeRange* ranges = nullptr;
    uint32_t materialCount = 0;
    Material* materials = nullptr;
    DrawCallGData drawCall;
    uint32_t hardwareSkinning = 0;
    uint32_t drawCallID = 0;

    static GraphicData __empty;
};

// The bone palette table: 64 matrices of 20.12 values in GL element order,
// filled by the model's owner right before it draws a skinned model.
extern Math3D::mat4 GMatrixPaletten[64];

// Loading. Every loader takes the length of its buffer and refuses (0 or
// false, nothing kept) a body whose counts pass its end, whose stride field
// differs from the flags', without positions, with index size other than 2,
// a range outside the indices, an index at or past the vertex count or a
// material index at or past a non-zero material count.
int LoadGraphicDataFromMemory(const void* body, unsigned int length, GraphicData& out, unsigned int* consumed);
int LoadGraphicDataFromMemory(const void* body, unsigned int length, GraphicData** out);
int LoadGraphicDataFromFile(const char* path, GraphicData** out);
bool LoadGraphicDataListFromFile(const char* path, GraphicData** list, unsigned int* count);
bool LoadGraphicDataListFromMemory(const void* data, unsigned int length, GraphicData** list, unsigned int* count);
bool LoadMaterialListFromFile(const char* path, Material** list, unsigned int* count);
bool LoadMaterialListFromMemory(const void* data, unsigned int length, Material** list, unsigned int* count);
// Releases a graphic data from the allocating loader or a list entry.
void DeleteGraphicData(GraphicData* data);
void DeleteGraphicDataList(GraphicData* list, unsigned int count);

// Draw-call identifiers.
void ResetDrawCallID();
unsigned int GenDrawCallID();
unsigned int GetCurrentDrawCallID();
unsigned int GetDrawCallStride();

// Cursor readers over the bytes from cursor to end. Each advances the
// cursor past what it read and returns true; when the bytes run out first it
// returns false with the cursor and the output untouched (text null).
// Strings are a 32-bit length L, then L characters and a zero when L is not
// 0; an empty string gives a null text.
bool ReadByteFromMemory(void* dst, const void*& cursor, const void* end, unsigned int n);
bool ReadStringHeap(const void*& cursor, const void* end, char*& text);
void RelaseStringHeap(char*& text);
bool ReadFromMemory(std::string& s, const void*& cursor, const void* end);

// Bounding volumes in 20.12 from the converted (16.16) positions.
struct Sphere {
    Fixed x, y, z, radius;
    constexpr bool operator==(const Sphere&) const = default;
};
Math3D::aabb ComputeAxisAlignedBoundingBox(const GraphicData* data);
Math3D::aabb ComputeAxisAlignedBoundingBox(const GraphicData* data, const AttributeRange* range);
Math3D::aabb ComputeAxisAlignedBoundingBox(const GraphicData* data, unsigned int rangeIndex);
Sphere ComputeAxisBoundingSphere(const GraphicData* data);
Sphere ComputeAxisBoundingSphere(const GraphicData* data, const AttributeRange* range);
Sphere ComputeAxisBoundingSphere(const GraphicData* data, unsigned int rangeIndex);

}  // namespace DisplayListForGL
