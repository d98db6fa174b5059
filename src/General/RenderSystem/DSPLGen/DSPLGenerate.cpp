// Building generator graphic data from an exported mesh, turning every range
// into welded triangle lists, and regrouping ranges without strip generation.
#include <cstdio>

#include "General/Debug/Assert.h"
#include "General/RenderSystem/DSPLGen/DSPLGen.h"
#include "General/RenderSystem/DSPLGen/DSPLGenDetail.h"

namespace DSPLGen {

using namespace detail;

namespace {

// Returns element i, or a value-initialised T when i is past the end, so a missing or short
// attribute array reads as zeros instead of out of range.
template <class T>
T at(const std::vector<T>& v, size_t i) {
    return i < v.size() ? v[i] : T{};
}

// Builds one vertex from the parallel attribute arrays at index i; each array that is shorter than
// i contributes zeros through at().
MeshVertex meshVertex(const OriDrawCallGData& in, size_t i) {
    MeshVertex v;
    const auto p = at(in.positions, i);
    const auto n = at(in.normals, i);
    const auto t = at(in.texCoords, i);
    const auto b = at(in.boneIndices, i);
    const auto w = at(in.boneWeights, i);
    for (int k = 0; k < 3; ++k) {
        v.position[k] = p[k];
        v.normal[k] = n[k];
    }
    v.texCoord[0] = t[0];
    v.texCoord[1] = t[1];
    // Colour is set only when 15-bit colours exist, and the 32-bit array wins when both are
    // present; with no 15-bit colours the vertex keeps its default colour even if 32-bit colours
    // exist.
    if (!in.colors15.empty()) v.color = in.colors32.empty() ? expandColor15(at(in.colors15, i)) : at(in.colors32, i);
    for (int k = 0; k < 4; ++k) {
        v.boneIndex[k] = b[k];
        v.boneWeight[k] = w[k];
    }
    return v;
}

// Sets one bit per non-empty attribute array, with the same values as the VF_ bits of the loader's
// VertexFormat; for example positions and texture coordinates only give 1 | 4 = 5. The colour bit
// follows colors15 alone.
uint32_t formatOf(const OriDrawCallGData& in) {
    uint32_t f = 0;
    if (!in.positions.empty()) f |= 1;
    if (!in.normals.empty()) f |= 2;
    if (!in.texCoords.empty()) f |= 4;
    if (!in.colors15.empty()) f |= 8;
    if (!in.boneIndices.empty()) f |= 16;
    if (!in.boneWeights.empty()) f |= 32;
    return f;
}

// Copies only the header fields; vertices, indices and ranges are left to the caller.
void copyHeader(const DrawCallGData& in, DrawCallGData& out) {
    out.skip = in.skip;
    out.color = in.color;
    out.header = in.header;
    out.vertexFormat = in.vertexFormat;
    out.numberFormat = in.numberFormat;
}

}  // namespace

bool generateDrawCall(const OriDrawCallGData& in, DrawCallGData& out, bool sortedOrder) {
    out = DrawCallGData();
    out.skip = in.skip;
    out.color = in.colorPresent != 0 ? expandColor15(in.color15) : Color32{};
    out.header = in.carried;
    out.numberFormat = 16;
    out.vertexFormat = formatOf(in);
    // One output slot per input range, so a range can be written either at its sorted position or
    // back at its input position.
    out.ranges.resize(in.ranges.size());
    const std::vector<size_t> order = sortedOrderOf(in.ranges);
    // A single helper appends to out.vertices and out.indices for every range, so what it stored
    // for earlier ranges is there when later ranges are added.
    VertexHashHelper helper(&out.vertices, &out.indices);
    for (size_t pos = 0; pos < order.size(); ++pos) {
        const AttributeRange& src = in.ranges[order[pos]];
        // With order {2, 0, 1}, sortedOrder puts input range 2 in slot 0; otherwise it stays in
        // slot 2.
        AttributeRange& r = out.ranges[sortedOrder ? pos : order[pos]];
        r = src;
        // The range's indices start where the shared index array ends now, and indexCount below is
        // what this range appended.
        r.firstIndex = uint32_t(out.indices.size());
        for (uint32_t k = 0; k < src.vertexCount; ++k) {
            const MeshVertex v = meshVertex(in, size_t(src.firstVertex) + k);
            addTo(helper, v);
        }
        r.indexCount = uint32_t(out.indices.size()) - r.firstIndex;
        // A non-list range needs at least 3 indices or its count becomes 0. A list is cut down to
        // whole triangles: 7 indices become 6, and the extra index stays in out.indices outside
        // the range.
        if (r.primitiveType != 0 && r.indexCount <= 2) {
            std::printf("indexCount is less than 3!\n");
            r.indexCount = 0;
        } else if (r.primitiveType == 0 && r.indexCount % 3 != 0) {
            std::printf("indexCount is not multiple of 3!\n");
            r.indexCount -= r.indexCount % 3;
        }
        QZK_ASSERT_MSG(r.indexCount != 0, "newAttr.indexCount != 0");
    }
    return true;
}

// The merge is turned off when byte 1 of the header is below byte 2. For example, header
// 0x00200800 gives 8 and 32, so ranges are never joined.
bool convertAllPrimitiveToTriangleList(DrawCallGData& dc, bool sortedOrder, bool mergeMaterials, bool force) {
    const uint8_t paletteSize = uint8_t(dc.header >> 8), boneEnd = uint8_t(dc.header >> 16);
    if (paletteSize < boneEnd) mergeMaterials = false;
    bool anyStrip = false;
    for (const AttributeRange& r : dc.ranges) anyStrip = anyStrip || r.primitiveType != 0;
    // Returns false and leaves dc untouched when there are no two ranges to merge, no strip range
    // and no force.
    if (!((mergeMaterials && dc.ranges.size() >= 2) || anyStrip || force)) return false;

    const std::vector<size_t> order = sortedOrderOf(dc.ranges);
    TriangleHashTable seen;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // One slot per input range, sized once: the open range is kept by address.
    std::vector<AttributeRange> ranges(dc.ranges.size());
    // The all helper builds the new shared arrays, and the local helper builds the open range's
    // own localVertices and localIndices, so each range gets a second numbering of its own.
    VertexHashHelper all(&vertices, &indices);
    std::unique_ptr<VertexHashHelper> local;
    AttributeRange* current = nullptr;
    // Closes the open range by measuring what was appended since it opened, then drops its local
    // helper. It must run before a new range opens and once after the loop, or the last range
    // keeps zero counts.
    auto finish = [&] {
        if (current == nullptr) return;
        current->vertexCount = uint32_t(vertices.size()) - current->firstVertex;
        current->indexCount = uint32_t(indices.size()) - current->firstIndex;
        local.reset();
    };
    for (size_t pos = 0; pos < order.size(); ++pos) {
        const AttributeRange& src = dc.ranges[order[pos]];
        const std::vector<Triangle> triangles = collectTriangles(src, dc.indices, seen);
        // A range extends the open one only when merging is on and the range just before it in
        // sorted order has the same material.
        const bool continues = mergeMaterials && current != nullptr && pos > 0 &&
                               dc.ranges[order[pos - 1]].material == src.material;
        if (!continues) {
            finish();
            current = &ranges[sortedOrder ? pos : order[pos]];
            *current = AttributeRange();
            current->material = src.material;
            current->firstVertex = uint32_t(vertices.size());
            current->firstIndex = uint32_t(indices.size());
            local = std::make_unique<VertexHashHelper>(&current->localVertices, &current->localIndices);
        }
        for (const Triangle& t : triangles) {
            // Triangles that hasArea rejects add no vertex to either helper.
            if (!hasArea(t, dc.vertices)) continue;
            // Corners go in a, b, c order to both helpers, keeping each triangle's winding.
            for (uint16_t corner : {t.a, t.b, t.c}) {
                addTo(all, dc.vertices[corner]);
                addTo(*local, dc.vertices[corner]);
            }
        }
    }
    finish();
    // Slots of ranges that were merged into an earlier one were never opened and stay
    // default-constructed when dropEmptyRanges runs.
    dropEmptyRanges(ranges);
    dc.ranges = std::move(ranges);
    dc.vertices = std::move(vertices);
    dc.indices = std::move(indices);
    return true;
}

bool optimizeDrawCall(const DrawCallGData& in, DrawCallGData& out, bool sortedOrder, unsigned int options) {
    // Returns false with out untouched when bone indices (bit 16) are present or no option is set.
    // Bit 1 stitches strips, and bit 2 (lists only) counts only without bit 1, so options 3
    // stitch.
    if ((in.vertexFormat & 16) != 0 || options == 0) return false;
    out = DrawCallGData();
    copyHeader(in, out);
    // The vertices are copied unchanged, and every output range covers all of them (firstVertex 0,
    // vertexCount the full count); only the indices are rebuilt.
    out.vertices = in.vertices;
    const bool stitch = (options & 1) != 0;
    const bool listsOnly = (options & 2) != 0 && !stitch;
    const std::vector<size_t> order = sortedOrderOf(in.ranges);
    out.ranges.resize(in.ranges.size());
    TriangleHashTable seen;
    // current points into out.ranges, which was sized before the loop and is never resized, so the
    // pointer stays valid.
    AttributeRange* current = nullptr;
    uint32_t previousMaterial = 0;
    for (size_t pos = 0; pos < order.size(); ++pos) {
        const AttributeRange& src = in.ranges[order[pos]];
        // With lists only, every range becomes a list, strips included.
        const bool strip = src.primitiveType != 0 && !listsOnly;
        const uint32_t type = strip ? 1 : 0;
        // A range joins the open one only with its material and kind; two
        // strips join only when stitched (a plain join would draw bridging
        // triangles).
        const bool joins = current != nullptr && previousMaterial == src.material && current->primitiveType == type &&
                           (!strip || stitch);
        if (!joins) {
            current = &out.ranges[sortedOrder ? pos : order[pos]];
            current->primitiveType = type;
            current->material = src.material;
            current->firstIndex = uint32_t(out.indices.size());
            current->firstVertex = 0;
            current->vertexCount = uint32_t(in.vertices.size());
        }
        // Compares with the previous source range in sorted order, not with the first range of the
        // open output range.
        previousMaterial = src.material;
        // The source range is clamped to the index array: firstIndex 10 and count 8 over 15
        // indices give [10, 15).
        const size_t begin = std::min<size_t>(src.firstIndex, in.indices.size());
        const size_t end = std::min<size_t>(size_t(src.firstIndex) + src.indexCount, in.indices.size());
        if (strip) {
            // A stitched join repeats the last index and the new first index, which draws
            // degenerate triangles. When the open range has 5 indices, the two added make 7, which
            // is odd, so one more is added and the new strip starts at position 8.
            if (joins && end > begin && !out.indices.empty()) {
                out.indices.push_back(out.indices.back());
                out.indices.push_back(in.indices[begin]);
                // Keep the joined strip's winding: it must start at an even position.
                if ((out.indices.size() - current->firstIndex) % 2 != 0) out.indices.push_back(in.indices[begin]);
            }
            out.indices.insert(out.indices.end(), in.indices.begin() + begin, in.indices.begin() + end);
        } else {
            // Only sources that are already lists are checked; strips turned into lists by the
            // lists-only option skip this check.
            if (src.primitiveType == 0) QZK_ASSERT_MSG(src.indexCount >= 3, "attr.indexCount >= 3");
            // Each triangle from collectTriangles is appended as three list indices, and the one
            // seen table is shared by every range of the call.
            for (const Triangle& t : collectTriangles(src, in.indices, seen)) {
                out.indices.push_back(t.a);
                out.indices.push_back(t.b);
                out.indices.push_back(t.c);
            }
        }
        // Updated after every source range so that a range that others join grows with them.
        current->indexCount = uint32_t(out.indices.size()) - current->firstIndex;
    }
    dropEmptyRanges(out.ranges);
    return true;
}

}  // namespace DSPLGen
