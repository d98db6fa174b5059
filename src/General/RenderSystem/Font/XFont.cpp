// Reading a font file into an XFont.
#include "General/RenderSystem/Font/XFont.h"

#include "General/RenderSystem/Image/PictureBytes.h"

namespace {

// Offsets above 128 stand for negative values; 128 itself stays +128.
int16_t signedOffset(uint8_t b) { return static_cast<int16_t>(b > 128 ? b - 256 : b); }

}  // namespace

bool XFont::parse(const unsigned char* data, size_t length) {
    // Returning here leaves every field as it was.
    if (data == nullptr || length < kFileBytes) return false;
    maxWidth = data[0];
    spacing = data[1];
    lineHeight = data[2];
    header1 = PictureBytes::le16(data + 3);
    header2 = PictureBytes::le16(data + 5);
    for (int c = 0; c < 256; ++c) {
        // Glyph c starts at 7 + 9c, so 'A' (65) starts at byte 592.
        const unsigned char* g = data + kHeaderBytes + c * kGlyphBytes;
        XFontGlyph& out = glyphs[c];
        out.x = PictureBytes::le16(g);
        out.y = PictureBytes::le16(g + 2);
        out.width = g[4];
        out.height = g[5];
        // signedOffset maps 255 to -1 and 129 to -127.
        out.xOffset = signedOffset(g[6]);
        out.yOffset = signedOffset(g[7]);
        out.advance = g[8];
        // A glyph counts as present only when its width is nonzero.
        out.present = out.width != 0 ? 1 : 0;
    }
    // When neither the space nor 'n' has an advance, the space advances by the maximum width.
    if (glyphs[kSpace].advance == 0 && glyphs[kLetterN].advance == 0) glyphs[kSpace].advance = maxWidth;
    return true;
}
