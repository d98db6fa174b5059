// The readable mesh text of qzk_dspl: meshes of vertices (position, and
// optionally normal, texture coordinate, colour and bone weights) with
// ranges of un-indexed triangle lists or strips, and a material list.
#pragma once
#include <string>
#include <vector>

#include "General/RenderSystem/DSPLGen/DSPLGen.h"

namespace meshtext {

struct Material {
    uint32_t textureIndex = 0;
    std::string name;
};

struct Document {
    std::vector<DSPLGen::OriDrawCallGData> meshes;
    std::vector<Material> materials;
};

// Parses the text; on a fault returns false with a message naming the line.
bool parse(const std::string& text, Document& out, std::string& error);

}  // namespace meshtext
