// XFont: one bitmap font's metrics and its 256-entry glyph table, read from a
// font file of the fonts archive (a 7-byte header then nine bytes per byte
// value). The glyph images lie in the font's page texture.
#pragma once
#include <cstddef>
#include <cstdint>

struct XFontGlyph {
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    uint16_t advance = 0;
    uint8_t present = 0;
};

struct XFont {
    static constexpr size_t kHeaderBytes = 7;
    static constexpr size_t kGlyphBytes = 9;
    static constexpr size_t kFileBytes = kHeaderBytes + 256 * kGlyphBytes;
    static constexpr unsigned char kSpace = ' ';
    static constexpr unsigned char kLetterN = 'n';

    // Reads a whole font file; false, with the record left empty, when it
    // holds fewer bytes than a font file.
    bool parse(const unsigned char* data, size_t length);

    const XFontGlyph& glyph(unsigned char c) const { return glyphs[c]; }
    int spaceAdvance() const { return glyphs[kSpace].advance; }
    // The space step of the measures that fall back to a third of the
    // maximum width when the space advance is 0.
    int spaceOrThird() const { return spaceAdvance() != 0 ? spaceAdvance() : maxWidth / 3; }

    uint16_t lineHeight = 0;
    uint16_t header1 = 0;
    uint16_t header2 = 0;
    uint16_t maxWidth = 0;
    int16_t spacing = 0;
    XFontGlyph glyphs[256];
};
