// Strip generation for plain meshes and the shared steps of strip
// generation and cache-ordered renumbering.
#include "General/Debug/Assert.h"
#include "General/RenderSystem/DSPLGen/DSPLGen.h"
#include "General/RenderSystem/DSPLGen/DSPLGenDetail.h"
#include "General/RenderSystem/DSPLGen/DSPLGenStrips.h"
#include "General/RenderSystem/DSPLGen/NvTriStrip.h"

namespace DSPLGen::detail {

// The strip generator runs with whatever SetStitchStrips and SetListsOnly last set, so callers set
// both first. Its groups are copied out, with PT_LIST mapped to 0 and anything else to 1, and its
// array is then freed.
std::vector<Group> generateGroups(const std::vector<uint16_t>& listIndices) {
    PrimitiveGroup* groups = nullptr;
    unsigned short count = 0;
    const bool ret = GenerateStrips(listIndices.data(), unsigned(listIndices.size()), &groups, &count, false);
    QZK_ASSERT_MSG(ret, "ret");
    std::vector<Group> out(count);
    for (unsigned short g = 0; g < count; ++g) {
        out[g].type = groups[g].type == PT_LIST ? 0 : 1;
        out[g].indices.assign(groups[g].indices, groups[g].indices + groups[g].numIndices);
    }
    delete[] groups;
    return out;
}

// Each group's indices are copied into the generator's form, one slot larger than needed.
// RemapIndices numbers vertices in order of use, each vertex is stored at its new number, and the
// groups' indices are rewritten in place. For example, {5,2,5,7} becomes {0,1,0,2} with vertices
// [v5,v2,v7]. Vertices never referenced are left out.
std::vector<MeshVertex> remapGroups(std::vector<Group>& groups, const std::vector<MeshVertex>& vertices) {
    std::vector<PrimitiveGroup> in(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        in[g].type = groups[g].type == 0 ? PT_LIST : PT_STRIP;
        in[g].numIndices = unsigned(groups[g].indices.size());
        in[g].indices = new unsigned short[groups[g].indices.size() + 1];
        std::copy(groups[g].indices.begin(), groups[g].indices.end(), in[g].indices);
    }
    PrimitiveGroup* remapped = nullptr;
    RemapIndices(in.data(), static_cast<unsigned short>(in.size()), static_cast<unsigned short>(vertices.size()), &remapped);
    std::vector<MeshVertex> ordered;
    for (size_t g = 0; g < groups.size(); ++g) {
        QZK_ASSERT_MSG(in[g].numIndices == remapped[g].numIndices,
                       "groups.second[g].numIndices == remappedGroups[g].numIndices");
        QZK_ASSERT_MSG(in[g].type == remapped[g].type, "groups.second[g].type == remappedGroups[g].type");
        for (unsigned i = 0; i < in[g].numIndices; ++i) {
            const uint16_t to = remapped[g].indices[i];
            if (ordered.size() <= to) ordered.resize(size_t(to) + 1);
            ordered[to] = vertices[in[g].indices[i]];
            groups[g].indices[i] = to;
        }
    }
    delete[] remapped;
    return ordered;
}

}  // namespace DSPLGen::detail

namespace DSPLGen {

using namespace detail;

// Skinned formats (bit 16) are refused here. Stitching wins over lists-only: option 3 gives
// stitched strips. The input is copied and converted to triangle lists first, so the input itself
// is never changed.
bool optimizeDrawCallNV(const DrawCallGData& in, DrawCallGData& out, bool sortedOrder, unsigned int options) {
    if ((in.vertexFormat & 16) != 0) return false;
    QZK_ASSERT_MSG(in.vertices.size() <= 0xffff, "drawCall.vertices.size() <= 0xffff");
    const bool stitch = (options & 1) != 0;
    const bool listsOnly = !stitch && (options & 2) != 0;
    SetStitchStrips(stitch);
    SetListsOnly(listsOnly);
    DrawCallGData copy = in;
    convertAllPrimitiveToTriangleList(copy, stitch, true, true);
    const bool cacheOrder = (options & 4) != 0;

    out = DrawCallGData();
    out.skip = copy.skip;
    out.color = copy.color;
    out.header = copy.header;
    out.vertexFormat = copy.vertexFormat;
    out.numberFormat = copy.numberFormat;
    // Without cache order, the whole vertex array is copied once and every output range spans all
    // of it.
    if (!cacheOrder) out.vertices = copy.vertices;
    // Per slot, the output ranges of that converted range (several when the
    // strip generator gives several groups).
    std::vector<std::vector<AttributeRange>> slots(copy.ranges.size());
    const std::vector<size_t> order = sortedOrderOf(copy.ranges);
    for (size_t pos = 0; pos < order.size(); ++pos) {
        const AttributeRange& r = copy.ranges[order[pos]];
        // In cache order, each range's own local indices and vertices are used; otherwise its
        // slice of the shared index array is used.
        std::vector<uint16_t> source =
            cacheOrder ? r.localIndices
                       : std::vector<uint16_t>(copy.indices.begin() + r.firstIndex,
                                               copy.indices.begin() + r.firstIndex + r.indexCount);
        std::vector<Group> groups = generateGroups(source);
        uint32_t firstVertex = 0, vertexCount = uint32_t(copy.vertices.size());
        if (cacheOrder) {
            const std::vector<MeshVertex> ordered = remapGroups(groups, r.localVertices);
            firstVertex = uint32_t(out.vertices.size());
            vertexCount = uint32_t(ordered.size());
            out.vertices.insert(out.vertices.end(), ordered.begin(), ordered.end());
            QZK_ASSERT_MSG(out.vertices.size() <= 0x10000, "drawCall.vertices.size() <= 0xffff");
        }
        for (const Group& g : groups) {
            AttributeRange o;
            o.primitiveType = g.type;
            o.material = r.material;
            o.firstIndex = uint32_t(out.indices.size());
            o.indexCount = uint32_t(g.indices.size());
            o.firstVertex = firstVertex;
            o.vertexCount = vertexCount;
            for (uint16_t i : g.indices) out.indices.push_back(uint16_t(i + firstVertex));
            // With sortedOrder the output follows the sort order. Otherwise each range's groups go
            // back to the range's original slot. Either way, indices were appended in sort order,
            // so firstIndex need not rise from one output range to the next.
            slots[sortedOrder ? pos : order[pos]].push_back(std::move(o));
        }
    }
    // Slots are flattened in order, keeping each slot's groups in the order the generator gave
    // them.
    for (std::vector<AttributeRange>& s : slots)
        for (AttributeRange& r : s) out.ranges.push_back(std::move(r));
    dropEmptyRanges(out.ranges);
    return true;
}

}  // namespace DSPLGen
