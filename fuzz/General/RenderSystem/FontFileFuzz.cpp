// Feeds arbitrary bytes to the bitmap-font file reader and measures a text
// with whatever it read.
#include <cstddef>
#include <cstdint>

#include "General/RenderSystem/Font/XFont.h"

// Keeps the walks from being optimised away.
static volatile int sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XFont font;
    if (!font.parse(data, size)) return 0;
    int width = 0;
    for (int c = 0; c < 256; ++c)
        if (font.glyph(static_cast<unsigned char>(c)).present) width += font.glyph(static_cast<unsigned char>(c)).advance;
    sink = width + font.spaceOrThird();
    return 0;
}
