// Cutting a picture of any size into at most nine tiles whose textures have
// power-of-two sizes, and the ".np2t" layout that lists the tiles.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/picture/PictureWriter.h"

namespace np2t {

struct Tile {
    int32_t x, y, w, h;            // the tile's rectangle in the picture
    qzk_picture::Picture texture;  // its texels, stretched to power-of-two sizes
};

// At most three pieces along a side: the two largest powers of two that fit,
// then the rest.
std::vector<int32_t> splitSide(int32_t size);
// The tiles, row by row; each texture samples its rectangle at texel centres
// so that drawing it back at the rectangle's size gives the picture's pixels.
std::vector<Tile> cut(const qzk_picture::Picture& picture);
std::string layout(uint32_t width, uint32_t height, const std::vector<Tile>& tiles);

}  // namespace np2t
