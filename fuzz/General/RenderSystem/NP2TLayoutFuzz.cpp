// Feeds arbitrary bytes to the tiled-picture layout reader, then places
// every accepted tile in a GUI quad.
#include <cstddef>
#include <cstdint>

#include "General/RenderSystem/Draw2D/NP2Texture.h"
#include "General/RenderSystem/Draw2D/RenderQuad.h"

// Keeps the walks from being optimised away.
static volatile int sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NP2Texture picture;
    if (!picture.parseLayout(data, size)) return 0;
    if (picture.width() <= 0 || picture.height() <= 0 || picture.tileCount() > NP2Texture::kMaxTiles) __builtin_trap();
    RenderQuad quad;
    quad.x1 = Fixed(200).raw(), quad.y1 = Fixed(10).raw();
    quad.x2 = Fixed(-5).raw(), quad.y2 = Fixed(100).raw();
    // Wrapping sum: only keeps the corners alive for the sanitizers.
    uint32_t sum = 0;
    for (int i = 0; i < picture.tileCount(); ++i) {
        const NP2Texture::TileCorners c =
            NP2Texture::placeTile(quad, picture.width(), picture.height(), picture.tileRect(i));
        sum += static_cast<uint32_t>(c.p[2][0].raw() ^ c.p[1][1].raw());
    }
    sink = static_cast<int>(sum);
    return 0;
}
