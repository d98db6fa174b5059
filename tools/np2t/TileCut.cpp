// The tile cut and the layout file's bytes.
#include "tools/np2t/TileCut.h"

#include "tools/common/ToolIO.h"

namespace np2t {

namespace {

// The smallest power of two not below v; 0 and 1 both give 1, 12 gives 16.
uint32_t pow2AtLeast(uint32_t v) {
    uint32_t p = 1;
    while (p < v) p <<= 1;
    return p;
}

// The largest power of two not above v; used only with v > 0, where 12 gives 8.
uint32_t pow2AtMost(uint32_t v) {
    uint32_t p = 1;
    while (p * 2 <= v) p <<= 1;
    return p;
}

}  // namespace

// Splits a side into at most two powers of two and a remainder: 300 gives 256, 32, 12; 7 gives 4,
// 2, 1; 5 gives 4, 1; 0 gives no piece.
std::vector<int32_t> splitSide(int32_t size) {
    std::vector<int32_t> pieces;
    int32_t left = size;
    while (left > 0 && pieces.size() < 2) {
        const int32_t p = static_cast<int32_t>(pow2AtMost(static_cast<uint32_t>(left)));
        pieces.push_back(p);
        left -= p;
    }
    if (left > 0) pieces.push_back(left);
    return pieces;
}

// Walks the pieces down the rows and across the columns, so a 300 x 5 picture gives six tiles and
// x and y are each tile's running offset in the picture.
std::vector<Tile> cut(const qzk_picture::Picture& picture) {
    std::vector<Tile> tiles;
    const std::vector<int32_t> across = splitSide(static_cast<int32_t>(picture.width));
    const std::vector<int32_t> down = splitSide(static_cast<int32_t>(picture.height));
    int32_t y = 0;
    for (int32_t h : down) {
        int32_t x = 0;
        for (int32_t w : across) {
            Tile t{x, y, w, h, {}};
            t.texture.width = pow2AtLeast(static_cast<uint32_t>(w));
            t.texture.height = pow2AtLeast(static_cast<uint32_t>(h));
            t.texture.rgba.resize(size_t{t.texture.width} * t.texture.height * 4);
            // Each texel takes the nearest source pixel to its centre: for a 12-wide piece in a
            // 16-wide texture, texel 0 reads pixel 0 and texel 15 reads 31 * 12 / 32 = 11, the
            // last one.
            for (uint32_t ty = 0; ty < t.texture.height; ++ty)
                for (uint32_t tx = 0; tx < t.texture.width; ++tx) {
                    // The picture pixel under the texel's centre.
                    const uint32_t sx = x + static_cast<uint32_t>((2 * uint64_t{tx} + 1) * w / (2 * uint64_t{t.texture.width}));
                    const uint32_t sy = y + static_cast<uint32_t>((2 * uint64_t{ty} + 1) * h / (2 * uint64_t{t.texture.height}));
                    for (int c = 0; c < 4; ++c)
                        t.texture.rgba[(size_t{ty} * t.texture.width + tx) * 4 + c] =
                            picture.rgba[(size_t{sy} * picture.width + sx) * 4 + c];
                }
            tiles.push_back(std::move(t));
            x += w;
        }
        y += h;
    }
    return tiles;
}

// Four header words (a fixed tag, the picture's width and height, the tile count), then four words
// per tile: its x, y, w and h in the picture, in cut's order.
std::string layout(uint32_t width, uint32_t height, const std::vector<Tile>& tiles) {
    std::string out;
    qzk_tool::putLE32(out, 0x4E503254);
    qzk_tool::putLE32(out, width);
    qzk_tool::putLE32(out, height);
    qzk_tool::putLE32(out, static_cast<uint32_t>(tiles.size()));
    for (const Tile& t : tiles)
        for (int32_t v : {t.x, t.y, t.w, t.h}) qzk_tool::putLE32(out, static_cast<uint32_t>(v));
    return out;
}

}  // namespace np2t
