// Bounding boxes and spheres of loaded graphic data, over all vertices or
// over the distinct vertices that one range's indices reference, in 20.12.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "General/Math/Constants.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Common/RacingMath.h"

namespace DisplayListForGL {

namespace {

// The converted 16.16 position of vertex v.
void positionOf(const GraphicData& d, uint32_t v, int32_t p[3]) {
    // Copies the three 32-bit coordinates stored at positionOffset inside vertex v's stride-sized
    // record.
    std::memcpy(p, d.drawCall.vertices + size_t(v) * d.drawCall.stride + d.drawCall.positionOffset, 12);
}

bool hasVertices(const GraphicData* d) { return d != nullptr && d->drawCall.vertices != nullptr; }

// The distinct vertex numbers of the range, in first-use order; indices
// past the vertex count (refused at load) are left out.
std::vector<uint32_t> rangeVertices(const GraphicData& d, const AttributeRange& r) {
    // 65536 flags cover every possible 16-bit index.
    std::vector<bool> seen(65536, false);
    std::vector<uint32_t> out;
    // The range end is clamped to the draw call's index count.
    const uint32_t end = std::min<uint32_t>(uint32_t(r.firstIndex) + r.indexCount, d.drawCall.indexCount);
    for (uint32_t i = r.firstIndex; i < end; ++i) {
        const uint16_t v = d.drawCall.indices[i];
        // Skips repeated vertices and indices at or past the vertex count, so each vertex counts
        // once.
        if (seen[v] || v >= d.drawCall.vertexCount) continue;
        seen[v] = true;
        out.push_back(v);
    }
    return out;
}

std::vector<uint32_t> allVertices(const GraphicData& d) {
    std::vector<uint32_t> out(d.drawCall.vertexCount);
    for (uint32_t v = 0; v < out.size(); ++v) out[v] = v;
    return out;
}

Math3D::aabb boxOf(const GraphicData& d, const std::vector<uint32_t>& vertices) {
    // The minimum starts at the largest value and the maximum at the smallest, so the first vertex
    // sets both. With no vertices the box keeps these crossed limits.
    int32_t lo[3] = {REAL_MAX.raw(), REAL_MAX.raw(), REAL_MAX.raw()};
    int32_t hi[3] = {REAL_MIN.raw(), REAL_MIN.raw(), REAL_MIN.raw()};
    for (uint32_t v : vertices) {
        int32_t p[3];
        positionOf(d, v, p);
        for (int k = 0; k < 3; ++k) {
            // A right shift by 4 turns 16.16 into 20.12: 1.5 (0x18000) becomes 0x1800.
            const int32_t c = p[k] >> 4;
            if (c < lo[k]) lo[k] = c;
            if (c > hi[k]) hi[k] = c;
        }
    }
    Math3D::aabb box;
    // set takes min x, min y, max x, max y, then min z, max z.
    box.set(Fixed::fromRaw(lo[0]), Fixed::fromRaw(lo[1]), Fixed::fromRaw(hi[0]), Fixed::fromRaw(hi[1]),
            Fixed::fromRaw(lo[2]), Fixed::fromRaw(hi[2]));
    return box;
}

Fixed toFixed(float v) { return Fixed::fromRaw(gFloatToFx32(v)); }

Sphere sphereOf(const GraphicData& d, const std::vector<uint32_t>& vertices) {
    // No vertex: the zero sphere (a mean of nothing is undefined).
    if (vertices.empty()) return Sphere{};
    // The centre is the mean of the positions in units (raw / 65536), and the radius is the
    // largest distance from that centre. The result encloses every vertex, but it is not the
    // smallest such sphere.
    float sum[3] = {0.0f, 0.0f, 0.0f};
    for (uint32_t v : vertices) {
        int32_t p[3];
        positionOf(d, v, p);
        for (int k = 0; k < 3; ++k) sum[k] += float(p[k]) * (1.0f / 65536.0f);
    }
    const float n = float(vertices.size());
    const float c[3] = {sum[0] / n, sum[1] / n, sum[2] / n};
    float radius = 0.0f;
    for (uint32_t v : vertices) {
        int32_t p[3];
        positionOf(d, v, p);
        const float dx = float(p[0]) * (1.0f / 65536.0f) - c[0];
        const float dy = float(p[1]) * (1.0f / 65536.0f) - c[1];
        const float dz = float(p[2]) * (1.0f / 65536.0f) - c[2];
        const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (dist > radius) radius = dist;
    }
    return Sphere{toFixed(c[0]), toFixed(c[1]), toFixed(c[2]), toFixed(radius)};
}

}  // namespace

// These overloads give a default box or sphere for null data or a draw call without vertex data,
// and the index forms do the same for an index at or past attributeNum.
Math3D::aabb ComputeAxisAlignedBoundingBox(const GraphicData* data) {
    if (!hasVertices(data)) return Math3D::aabb{};
    return boxOf(*data, allVertices(*data));
}

Math3D::aabb ComputeAxisAlignedBoundingBox(const GraphicData* data, const AttributeRange* range) {
    if (!hasVertices(data) || range == nullptr) return Math3D::aabb{};
    return boxOf(*data, rangeVertices(*data, *range));
}

Math3D::aabb ComputeAxisAlignedBoundingBox(const GraphicData* data, unsigned int rangeIndex) {
    if (!hasVertices(data) || rangeIndex >= data->attributeNum) return Math3D::aabb{};
    return ComputeAxisAlignedBoundingBox(data, &data->ranges[rangeIndex]);
}

Sphere ComputeAxisBoundingSphere(const GraphicData* data) {
    if (!hasVertices(data)) return Sphere{};
    return sphereOf(*data, allVertices(*data));
}

Sphere ComputeAxisBoundingSphere(const GraphicData* data, const AttributeRange* range) {
    if (!hasVertices(data) || range == nullptr) return Sphere{};
    return sphereOf(*data, rangeVertices(*data, *range));
}

Sphere ComputeAxisBoundingSphere(const GraphicData* data, unsigned int rangeIndex) {
    if (!hasVertices(data) || rangeIndex >= data->attributeNum) return Sphere{};
    return ComputeAxisBoundingSphere(data, &data->ranges[rangeIndex]);
}

}  // namespace DisplayListForGL
