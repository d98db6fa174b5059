// Bitmap font files and page pictures written byte by byte from their
// documented layouts: seven test glyphs of known size, offset and advance,
// each a block whose first texel row is white and whose other rows carry a
// colour that depends on the glyph and the font.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/GLTestSupport.h"

namespace fontfix {

struct Glyph {
    unsigned char c;
    int width, height, xOffset, yOffset, advance;
};
inline const std::array<Glyph, 7>& glyphs() {
    static const std::array<Glyph, 7> g = {{{'A', 4, 6, 0, 0, 5},
                                            {'B', 5, 6, 1, 1, 6},
                                            {'C', 3, 6, 0, 2, 4},
                                            {'D', 4, 6, -1, 0, 5},
                                            {'s', 3, 6, 0, 0, 4},
                                            {'k', 4, 6, 0, 0, 5},
                                            {'T', 5, 6, 0, 0, 6}}};
    return g;
}
constexpr int kPageWidth = 64, kPageHeight = 8, kGlyphTop = 1;

inline int glyphIndex(unsigned char c) {
    for (size_t i = 0; i < glyphs().size(); ++i)
        if (glyphs()[i].c == c) return static_cast<int>(i);
    return -1;
}
inline int glyphX(int index) {
    int x = 1;
    for (int i = 0; i < index; ++i) x += glyphs()[i].width + 1;
    return x;
}
// The colour of texel row `row` of glyph `index` in the font with `shift`.
inline qzk_test::Rgba texel(int index, int row, int shift) {
    static const qzk_test::Rgba palette[7] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                              {255, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255},
                                              {255, 128, 0, 255}};
    if (row == 0) return {255, 255, 255, 255};
    return palette[(index + shift) % 7];
}

struct Font {
    int maxWidth = 9, spacing = 0, lineHeight = 10, spaceAdvance = 3;
    int shift = 0;
    int nAdvance = 0;  // the advance of an absent 'n'
};

// Font r of a numbered set, told apart on screen: line height 8 + r and
// glyph colours shifted by r.
inline Font numberedFont(int r) {
    Font f;
    f.lineHeight = 8 + r;
    f.shift = r;
    return f;
}

inline std::string binFile(const Font& f) {
    std::string s;
    picfix::put8(s, f.maxWidth);
    picfix::put8(s, f.spacing);
    picfix::put8(s, f.lineHeight);
    picfix::put16(s, 0xAAAA);
    picfix::put16(s, 0x5555);
    for (int c = 0; c < 256; ++c) {
        int g = glyphIndex(static_cast<unsigned char>(c));
        std::string rec(9, '\0');
        if (g >= 0) {
            const Glyph& gl = glyphs()[g];
            const int x = glyphX(g);
            rec = "";
            picfix::put16(rec, x);
            picfix::put16(rec, kGlyphTop);
            picfix::put8(rec, gl.width);
            picfix::put8(rec, gl.height);
            picfix::put8(rec, static_cast<uint32_t>(gl.xOffset & 0xFF));
            picfix::put8(rec, static_cast<uint32_t>(gl.yOffset & 0xFF));
            picfix::put8(rec, gl.advance);
        } else if (c == ' ') {
            rec[8] = static_cast<char>(f.spaceAdvance);
        } else if (c == 'n') {
            rec[8] = static_cast<char>(f.nAdvance);
        }
        s += rec;
    }
    return s;
}

// A font that measures laid-out text rather than showing it: every
// printable glyph a block one texel wide and glyphHeight high at (1, 1) of
// the page, advancing by advanceOf(c); the space only advances.
inline std::string measuringFont(int maxWidth, int lineHeight, int glyphHeight,
                                 const std::function<int(unsigned char)>& advanceOf, int spaceAdvance) {
    std::string s;
    picfix::put8(s, maxWidth);
    picfix::put8(s, 0);  // spacing
    picfix::put8(s, lineHeight);
    picfix::put16(s, 0xAAAA);
    picfix::put16(s, 0x5555);
    for (int c = 0; c < 256; ++c) {
        std::string rec(9, '\0');
        if (c > ' ' && c < 127) {
            rec.clear();
            picfix::put16(rec, 1);
            picfix::put16(rec, 1);
            picfix::put8(rec, 1);
            picfix::put8(rec, glyphHeight);
            picfix::put8(rec, 0);
            picfix::put8(rec, 0);
            picfix::put8(rec, advanceOf(static_cast<unsigned char>(c)));
        } else if (c == ' ') {
            rec[8] = static_cast<char>(spaceAdvance);
        }
        s += rec;
    }
    return s;
}

// The page: B, G, R, A texels, top row first.
inline std::string pageFile(const Font& f) {
    std::vector<qzk_test::Rgba> px(kPageWidth * kPageHeight);
    for (size_t g = 0; g < glyphs().size(); ++g)
        for (int y = 0; y < glyphs()[g].height; ++y)
            for (int x = 0; x < glyphs()[g].width; ++x)
                px[(kGlyphTop + y) * kPageWidth + glyphX(static_cast<int>(g)) + x] =
                    texel(static_cast<int>(g), y, f.shift);
    std::string data;
    for (const qzk_test::Rgba& c : px) data += std::string{char(c.b), char(c.g), char(c.r), char(c.a)};
    return picfix::tgaFile(2, kPageWidth, kPageHeight, 32, 0x28, data);
}

// An expected screen region: paints glyphs the way the documented layout
// places them.
struct Canvas {
    int width, height;
    std::vector<qzk_test::Rgba> px;
    Canvas(int w, int h) : width(w), height(h), px(size_t(w) * h, qzk_test::Rgba{0, 0, 0, 255}) {}
    // Texel rows [fromRow, toRow) of the glyph, the first of them at (x, y).
    void glyph(unsigned char c, int shift, int x, int y, int fromRow = 0, int toRow = -1) {
        const int g = glyphIndex(c);
        const Glyph& gl = glyphs()[g];
        if (toRow < 0) toRow = gl.height;
        for (int r = fromRow; r < toRow; ++r)
            for (int col = 0; col < gl.width; ++col) {
                const int sx = x + col, sy = y + (r - fromRow);
                if (sx >= 0 && sy >= 0 && sx < width && sy < height) px[size_t(sy) * width + sx] = texel(g, r, shift);
            }
    }
};

}  // namespace fontfix
