// Display lists from parsed meshes (see DsplBuild.h).
#include "tools/dspl/DsplBuild.h"

namespace dsplbuild {

// generateDrawCall gives the plain list first. A mesh with bone indices always takes the skinning
// route, with strips, cache and group folded into its option word; lists plays no part there.
// Otherwise the list is rebuilt only when strips, lists or cache is set, and the low bits pick
// strips or lists.
DSPLGen::DrawCallGData build(const DSPLGen::OriDrawCallGData& mesh, const Options& o) {
    DSPLGen::DrawCallGData dc;
    DSPLGen::generateDrawCall(mesh, dc, true);
    if (!mesh.boneIndices.empty()) {
        const unsigned options = (o.strips ? 16u : 0u) | (o.cache ? 4u : 0u) | (o.group ? 8u : 0u);
        DSPLGen::optimizeSkinningMeshDrawCall(dc, false, options);
        return dc;
    }
    if (o.strips || o.lists || o.cache) {
        DSPLGen::DrawCallGData out;
        const unsigned options = (o.strips ? 1u : 2u) | (o.cache ? 4u : 0u);
        DSPLGen::optimizeDrawCallNV(dc, out, true, options);
        return out;
    }
    return dc;
}

// The buffer is sized by blobSize and trimmed to the byte count writeToMemory returns. substr(4)
// then drops the four-byte tag.
std::string body(const DSPLGen::DrawCallGData& list) {
    std::string blob(list.blobSize(), '\0');
    blob.resize(list.writeToMemory(blob.data()));
    return blob.substr(4);
}

}  // namespace dsplbuild
