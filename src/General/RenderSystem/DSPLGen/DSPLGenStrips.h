// Strip generation and renumbering steps shared by the generator's passes.
#pragma once
#include <vector>

#include "General/RenderSystem/DSPLGen/DSPLGen.h"

namespace DSPLGen::detail {

struct Group {
    uint32_t type = 0;  // 0 list, 1 strip
    std::vector<uint16_t> indices;
};

// The strip generator's groups for list indices (its current settings).
std::vector<Group> generateGroups(const std::vector<uint16_t>& listIndices);
// Renumbers the groups' vertices in order of use and returns the vertices
// reordered to match.
std::vector<MeshVertex> remapGroups(std::vector<Group>& groups, const std::vector<MeshVertex>& vertices);

}  // namespace DSPLGen::detail
