// Strips and remapping over meshoptimizer (see NvTriStrip.h).
#include "General/RenderSystem/DSPLGen/NvTriStrip.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <vector>

namespace {

// File-wide settings read by GenerateStrips: stitching is on and lists only is off until a setter
// changes them.
bool sStitch = true;
bool sListsOnly = false;

// Copies 32-bit indices into a new 16-bit array that the group's destructor frees; values above
// 65535 wrap. At least one element is allocated, so indices is non-null even for an empty group.
void fill(PrimitiveGroup& g, PrimType type, const unsigned int* indices, size_t count) {
    g.type = type;
    g.numIndices = static_cast<unsigned int>(count);
    g.indices = new unsigned short[count != 0 ? count : 1];
    for (size_t i = 0; i < count; ++i) g.indices[i] = static_cast<unsigned short>(indices[i]);
}

}  // namespace

void SetStitchStrips(bool stitch) { sStitch = stitch; }
void SetListsOnly(bool listsOnly) { sListsOnly = listsOnly; }
bool GetStitchStrips() { return sStitch; }
bool GetListsOnly() { return sListsOnly; }

bool GenerateStrips(const unsigned short* in_indices, unsigned int in_numIndices, PrimitiveGroup** primGroups,
                    unsigned short* numGroups, bool) {
    // Fails before allocating anything when an output pointer is null or the count is not whole
    // triangles.
    if (primGroups == nullptr || numGroups == nullptr || in_numIndices % 3 != 0) return false;
    const std::vector<unsigned int> list(in_indices, in_indices + in_numIndices);
    // The vertex count is the largest index plus one: {0, 5, 2} gives 6. An empty list uses 1.
    const size_t vertexCount = list.empty() ? 1 : size_t(*std::max_element(list.begin(), list.end())) + 1;
    if (sListsOnly) {
        std::vector<unsigned int> ordered(list.size());
        // meshopt_optimizeVertexCache reorders the triangles for the post-transform cache, giving
        // the same number of indices.
        meshopt_optimizeVertexCache(ordered.data(), list.data(), list.size(), vertexCount);
        *primGroups = new PrimitiveGroup[1];
        fill((*primGroups)[0], PT_LIST, ordered.data(), ordered.size());
        *numGroups = 1;
        return true;
    }
    std::vector<unsigned int> ordered(list.size());
    meshopt_optimizeVertexCache(ordered.data(), list.data(), list.size(), vertexCount);
    std::vector<unsigned int> strip(meshopt_stripifyBound(list.size()));
    // A restart index of 0 makes meshopt_stripify join all strips with degenerate triangles. ~0u
    // instead places that value between strips, and the loop below splits on it.
    const unsigned int restart = sStitch ? 0u : ~0u;
    // The buffer was sized to meshopt_stripifyBound's worst case, then shrunk to the length
    // actually written.
    strip.resize(meshopt_stripify(strip.data(), ordered.data(), ordered.size(), vertexCount, restart));
    if (sStitch) {
        *primGroups = new PrimitiveGroup[1];
        fill((*primGroups)[0], PT_STRIP, strip.data(), strip.size());
        *numGroups = 1;
        return true;
    }
    // One group per strip, split at the restart markers.
    std::vector<std::pair<size_t, size_t>> runs;
    size_t start = 0;
    // Running i up to size() closes the last run, and back-to-back markers make empty runs that
    // are dropped. {0, 1, 2, M, 3, 4, 5} gives runs (0, 3) and (4, 3).
    for (size_t i = 0; i <= strip.size(); ++i) {
        if (i == strip.size() || strip[i] == restart) {
            if (i > start) runs.emplace_back(start, i - start);
            start = i + 1;
        }
    }
    // Empty input still yields one empty group, so callers get at least one group.
    if (runs.empty()) runs.emplace_back(0, 0);
    *primGroups = new PrimitiveGroup[runs.size()];
    for (size_t g = 0; g < runs.size(); ++g) fill((*primGroups)[g], PT_STRIP, strip.data() + runs[g].first, runs[g].second);
    *numGroups = static_cast<unsigned short>(runs.size());
    return true;
}

void RemapIndices(const PrimitiveGroup* in_primGroups, unsigned short numGroups, unsigned short numVerts,
                  PrimitiveGroup** remappedGroups) {
    // All groups are joined into one sequence so that a single remap numbers vertices across every
    // group.
    std::vector<unsigned int> all;
    for (unsigned short g = 0; g < numGroups; ++g)
        all.insert(all.end(), in_primGroups[g].indices, in_primGroups[g].indices + in_primGroups[g].numIndices);
    std::vector<unsigned int> remap(numVerts != 0 ? numVerts : 1);
    // The remap reads whole triangles: strips are padded by repeating their
    // last index, which changes no first use.
    std::vector<unsigned int> padded = all;
    while (padded.size() % 3 != 0) padded.push_back(padded.back());
    // meshopt_optimizeVertexFetchRemap numbers vertices in order of first reference. Each group is
    // then renumbered through that table, with at marking where the group starts in all.
    meshopt_optimizeVertexFetchRemap(remap.data(), padded.data(), padded.size(), numVerts);
    *remappedGroups = new PrimitiveGroup[numGroups != 0 ? numGroups : 1];
    size_t at = 0;
    for (unsigned short g = 0; g < numGroups; ++g) {
        std::vector<unsigned int> renumbered(in_primGroups[g].numIndices);
        for (unsigned int i = 0; i < in_primGroups[g].numIndices; ++i) renumbered[i] = remap[all[at + i]];
        at += in_primGroups[g].numIndices;
        fill((*remappedGroups)[g], in_primGroups[g].type, renumbered.data(), renumbered.size());
    }
}
