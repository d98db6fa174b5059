// The files of a sprite folder built from its description: the animation
// file, and per layer the tile layout with its page pictures.
#pragma once
#include <string>
#include <vector>

#include "SpriteDescription.h"

namespace spritegen {

struct LayerFiles {
    std::string layout;              // the ".tal" bytes
    std::vector<std::string> pages;  // TGA bytes of page 0, 1, ...
};

std::string animationFile(const Description& d);
// Cuts every frame of the layer into 16 x 16 cells (packed form: only cells
// with a visible pixel) and lays them out on pages of at most 512 x 512.
LayerFiles layerFiles(const Layer& layer, bool grid);

}  // namespace spritegen
