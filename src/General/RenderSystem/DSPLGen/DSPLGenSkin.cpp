// Splitting a skinned mesh into ranges whose bone palettes hold at most 64
// bones, with bone indices renumbered into each palette, optionally stripped.
#include <algorithm>
#include <set>

#include "General/Debug/Assert.h"
#include "General/RenderSystem/DSPLGen/DSPLGen.h"
#include "General/RenderSystem/DSPLGen/DSPLGenDetail.h"
#include "General/RenderSystem/DSPLGen/DSPLGenStrips.h"
#include "General/RenderSystem/DSPLGen/NvTriStrip.h"

namespace DSPLGen {

using namespace detail;

namespace {

// Upper bound on bones per palette; partition keeps every palette within it, and remapped asserts
// each renumbered bone is below it.
constexpr size_t MAX_BONE_PALETTE_SIZE = 64;

// A palette: its triangles and the bones they use.
struct RemapBonePrimitiveSet {
    // Triangles assigned to this palette, in the order partition met them.
    std::vector<Triangle> triangles;
    // A sorted set, so the palette copied from it lists its bones in ascending order.
    std::set<uint8_t> bones;
};

// The bones of a vertex's leading weights above 1e-6 (at most four).
void leadingBones(const MeshVertex& v, std::set<uint8_t>& bones) {
    // Stops at the first weight not above 1e-6, so bones listed after a zero weight are ignored
    // even if their own weights are positive.
    for (int k = 0; k < 4 && v.boneWeight[k] > 1e-6f; ++k) bones.insert(v.boneIndex[k]);
}

// First fit: each triangle joins the first palette whose bone union with the triangle's bones
// stays within 64. For example, a palette of 62 bones takes a triangle using {5,70,71} when it
// already holds 5, reaching 64. A triangle uses at most 12 bones, so a new palette always fits it.
// highestBone is raised to the largest bone seen.
std::vector<RemapBonePrimitiveSet> partition(const std::vector<Triangle>& triangles, const std::vector<MeshVertex>& v,
                                             int& highestBone) {
    std::vector<RemapBonePrimitiveSet> palettes;
    for (const Triangle& t : triangles) {
        std::set<uint8_t> bones;
        for (uint16_t corner : {t.a, t.b, t.c}) leadingBones(v[corner], bones);
        if (!bones.empty()) highestBone = std::max<int>(highestBone, *bones.rbegin());
        RemapBonePrimitiveSet* home = nullptr;
        for (RemapBonePrimitiveSet& p : palettes) {
            std::set<uint8_t> united = p.bones;
            united.insert(bones.begin(), bones.end());
            if (united.size() <= MAX_BONE_PALETTE_SIZE) {
                p.bones = std::move(united);
                home = &p;
                break;
            }
        }
        if (home == nullptr) {
            palettes.push_back(RemapBonePrimitiveSet{{}, bones});
            home = &palettes.back();
        }
        home->triangles.push_back(t);
    }
    return palettes;
}

// The vertex with its leading bones renumbered into the palette; counts them.
MeshVertex remapped(MeshVertex v, const std::vector<uint8_t>& palette, unsigned& influences) {
    influences = 0;
    for (int k = 0; k < 4 && v.boneWeight[k] >= 1e-6f; ++k) {
        const auto found = std::find(palette.begin(), palette.end(), v.boneIndex[k]);
        QZK_ASSERT_MSG(found != palette.end(), "BoneFineder::foundItem");
        const size_t bone_mi = size_t(found - palette.begin());
        QZK_ASSERT_MSG(bone_mi < MAX_BONE_PALETTE_SIZE, "bone_mi < RemapBonePrimitiveSet::MAX_BONE_PALETTE_SIZE");
        v.boneIndex[k] = uint8_t(bone_mi);
        ++influences;
    }
    return v;
}

// Strips (or cache-ordered lists) of every range's local indices, then the
// output vectors rebuilt from the ranges' local vectors.
void stripRanges(std::vector<AttributeRange>& ranges, std::vector<MeshVertex>& vertices,
                 std::vector<uint16_t>& indices, unsigned int options) {
    vertices.clear();
    indices.clear();
    SetStitchStrips(true);
    SetListsOnly((options & 16) == 0);
    for (AttributeRange& r : ranges) {
        std::vector<Group> groups = generateGroups(r.localIndices);
        QZK_ASSERT_MSG(groups.size() == 1, "numGroups == 1");
        if (options & 4) r.localVertices = remapGroups(groups, r.localVertices);
        r.primitiveType = groups[0].type;
        r.localIndices = groups[0].indices;
        r.firstVertex = uint32_t(vertices.size());
        r.vertexCount = uint32_t(r.localVertices.size());
        r.firstIndex = uint32_t(indices.size());
        r.indexCount = uint32_t(r.localIndices.size());
        vertices.insert(vertices.end(), r.localVertices.begin(), r.localVertices.end());
        // Up to 0x10000 vertices are allowed, so the highest offset index is still 0xffff.
        QZK_ASSERT_MSG(vertices.size() <= 0x10000, "drawCall.vertices.size() <= 0xffff");
        for (uint16_t i : r.localIndices) indices.push_back(uint16_t(i + r.firstVertex));
    }
}

}  // namespace

// Returns false for meshes whose format lacks bone indices (bit 16). Otherwise ranges are walked
// in sort order, their triangles are split into palettes, and vertices are welded twice: once into
// the new shared arrays and once into each range's local arrays. The unnamed flag is ignored.
bool optimizeSkinningMeshDrawCall(DrawCallGData& dc, bool, unsigned int options) {
    if ((dc.vertexFormat & 16) == 0) return false;
    const std::vector<size_t> order = sortedOrderOf(dc.ranges);
    TriangleHashTable seen;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<AttributeRange> ranges;
    VertexHashHelper all(&vertices, &indices);
    int highestBone = -1;
    size_t maxPaletteSize = 0;
    unsigned maxInflu = 0;
    for (size_t start = 0; start < order.size();) {
        // A group: the range alone, or with option 8 the run sharing its material.
        size_t end = start + 1;
        // Only adjacent ranges in sort order merge. The default order keeps each material
        // together, but a custom sort function may split them.
        while ((options & 8) && end < order.size() && dc.ranges[order[end]].material == dc.ranges[order[start]].material)
            ++end;
        std::vector<Triangle> triangles;
        for (size_t k = start; k < end; ++k)
            for (const Triangle& t : collectTriangles(dc.ranges[order[k]], dc.indices, seen))
                if (hasArea(t, dc.vertices)) triangles.push_back(t);
        // Each palette becomes its own range with the group's first material.
        for (const RemapBonePrimitiveSet& set : partition(triangles, dc.vertices, highestBone)) {
            AttributeRange r;
            r.material = dc.ranges[order[start]].material;
            r.firstVertex = uint32_t(vertices.size());
            r.firstIndex = uint32_t(indices.size());
            r.palette.assign(set.bones.begin(), set.bones.end());
            // Per-range welding numbers this range's vertices from 0; stripRanges later uses these
            // local vectors.
            VertexHashHelper local(&r.localVertices, &r.localIndices);
            for (const Triangle& t : set.triangles) {
                for (uint16_t corner : {t.a, t.b, t.c}) {
                    unsigned influences = 0;
                    const MeshVertex v = remapped(dc.vertices[corner], r.palette, influences);
                    maxInflu = std::max(maxInflu, influences);
                    addTo(all, v);
                    addTo(local, v);
                }
            }
            // Counts only the vertices this range added to the shared array. Its indices may also
            // point at earlier vertices that welded to identical ones.
            r.vertexCount = uint32_t(vertices.size()) - r.firstVertex;
            r.indexCount = uint32_t(indices.size()) - r.firstIndex;
            maxPaletteSize = std::max(maxPaletteSize, r.palette.size());
            ranges.push_back(std::move(r));
        }
        start = end;
    }
    // With option 4 or 16, the shared arrays built above are discarded and rebuilt from the local
    // ones.
    if (options & (16 | 4)) stripRanges(ranges, vertices, indices, options);
    QZK_ASSERT_MSG(maxPaletteSize < 255, "maxPaletteSize < 255");
    QZK_ASSERT_MSG(maxInflu < 255, "maxInflu < 255");
    // The low byte is maxInflu, the next is the largest palette size, then the highest bone + 1,
    // which is 0 when no weights were found; the top byte is kept. For example, 3 influences,
    // palette 40 and bone 57 give 0x003A2803 plus the old top byte.
    dc.header = (dc.header & 0xff000000u) | uint32_t(maxInflu) | uint32_t(maxPaletteSize) << 8 |
                uint32_t(uint8_t(highestBone + 1)) << 16;
    dropEmptyRanges(ranges);
    dc.ranges = std::move(ranges);
    dc.vertices = std::move(vertices);
    dc.indices = std::move(indices);
    return true;
}

}  // namespace DSPLGen
