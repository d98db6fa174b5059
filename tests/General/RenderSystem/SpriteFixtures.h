// Sprite animation and tile-layout files written byte by byte from their
// documented layouts, and PNG frames for the sprite writer.
#pragma once
#include <png.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/General/RenderSystem/PictureFixtures.h"

namespace spritefix {

using picfix::put16;
using picfix::put32;
using picfix::put8;

// The float's bits are copied unchanged and written as one 32-bit word in put32's byte order.
inline void putFloat(std::string& s, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    put32(s, bits);
}
// A name field of exactly size bytes: the text cut or padded with zeros.
inline void putField(std::string& s, const std::string& text, size_t size) {
    // putField(s, "body", 16) writes four letters and twelve zeros; a name of 16 or more
    // characters keeps its first 16 bytes with no zero after them.
    std::string f = text.substr(0, size);
    f.resize(size, '\0');
    s += f;
}

// One key-frame record of 32 bytes as bytes() writes it: three words, a float, four 16-bit box
// numbers, two bytes, two filler bytes and the event word.
struct Key {
    int32_t sprite = 0, x = 0, y = 0;
    float start = 0;
    std::array<int16_t, 4> boxes = {-1, -1, -1, -1};
    uint8_t code = 0, param = 0;
    int32_t event = 0;
};

// Each animation opens with a 32-byte header: key count, mode, two floats and a 16-byte name.
struct Anim {
    std::optional<uint32_t> declaredKeys;  // the key-frame count written, when not keys.size()
    int32_t mode = 0;
    float length = 1, second = 1;
    std::string name;
    std::vector<Key> keys;
};

// The declared counts let a test write headers that disagree with the records that follow; tail is
// appended raw after the boxes.
struct AnimFile {
    uint32_t magic = 0x414E494D;
    std::optional<uint32_t> declaredAnims;
    std::string name = "set";
    std::vector<Anim> anims;
    std::array<std::string, 10> layers;
    std::optional<int32_t> declaredBoxes;
    std::vector<std::array<int32_t, 4>> boxes;
    std::string tail;  // the event text
};

// The file header takes 41 bytes: magic, one filler byte, the animation count and a 32-byte name;
// after it come the animations, ten 16-byte layer names, the box count and 16 bytes per box.
inline std::string bytes(const AnimFile& f) {
    std::string s;
    put32(s, f.magic);
    put8(s, 0xEE);
    put32(s, f.declaredAnims.value_or(static_cast<uint32_t>(f.anims.size())));
    putField(s, f.name, 32);
    for (const Anim& a : f.anims) {
        put32(s, a.declaredKeys.value_or(static_cast<uint32_t>(a.keys.size())));
        put32(s, static_cast<uint32_t>(a.mode));
        putFloat(s, a.length);
        putFloat(s, a.second);
        putField(s, a.name, 16);
        for (const Key& k : a.keys) {
            put32(s, static_cast<uint32_t>(k.sprite));
            put32(s, static_cast<uint32_t>(k.x));
            put32(s, static_cast<uint32_t>(k.y));
            putFloat(s, k.start);
            for (int16_t b : k.boxes) put16(s, static_cast<uint16_t>(b));
            put8(s, k.code);
            put8(s, k.param);
            put16(s, 0xBEEF);
            put32(s, static_cast<uint32_t>(k.event));
        }
    }
    for (const std::string& l : f.layers) putField(s, l, 16);
    put32(s, static_cast<uint32_t>(f.declaredBoxes.value_or(static_cast<int32_t>(f.boxes.size()))));
    for (const auto& b : f.boxes)
        for (int32_t v : b) put32(s, static_cast<uint32_t>(v));
    return s + f.tail;
}

// Packed cells take 5 bytes each, after a 6-byte sprite header of width, height and cell count.
struct PackedCell {
    uint8_t page, column, row, destColumn, destRow;
};
struct PackedSprite {
    uint16_t width, height;
    std::vector<PackedCell> cells;
    std::optional<uint16_t> declaredCells;
};
// Grid cells take 12 bytes each, after a 16-byte sprite header whose third word is always all
// ones.
struct GridCell {
    uint32_t page, column, row;
};
struct GridSprite {
    uint32_t width, height;
    std::vector<GridCell> cells;
    std::optional<uint32_t> declaredCells;
};

// Every layout opens with these 16 bytes; packedTal passes form 1 and gridTal form 0, and a test
// can pass another magic.
inline std::string talHeader(uint32_t count, uint32_t form, uint32_t magic = 0x5354414C) {
    std::string s;
    put32(s, magic);
    put32(s, count);
    put32(s, form);
    put32(s, 0x12345678);
    return s;
}
// declared overrides the sprite count in the header only; the records written still follow
// sprites.
inline std::string packedTal(const std::vector<PackedSprite>& sprites, std::optional<uint32_t> declared = {}) {
    std::string s = talHeader(declared.value_or(static_cast<uint32_t>(sprites.size())), 1);
    for (const PackedSprite& p : sprites) {
        put16(s, p.width);
        put16(s, p.height);
        put16(s, p.declaredCells.value_or(static_cast<uint16_t>(p.cells.size())));
        for (const PackedCell& c : p.cells) {
            put8(s, c.page);
            put8(s, c.column);
            put8(s, c.row);
            put8(s, c.destColumn);
            put8(s, c.destRow);
        }
    }
    return s;
}
// Unlike packedTal, the header count here always matches the sprites given.
inline std::string gridTal(const std::vector<GridSprite>& sprites) {
    std::string s = talHeader(static_cast<uint32_t>(sprites.size()), 0);
    for (const GridSprite& p : sprites) {
        put32(s, p.width);
        put32(s, p.height);
        put32(s, 0xFFFFFFFF);
        put32(s, p.declaredCells.value_or(static_cast<uint32_t>(p.cells.size())));
        for (const GridCell& c : p.cells) {
            put32(s, c.page);
            put32(s, c.column);
            put32(s, c.row);
        }
    }
    return s;
}

// Writes an R, G, B, A picture (4 bytes a pixel, top row first) as a PNG.
inline bool writePng(const std::string& path, unsigned width, unsigned height, const std::vector<uint8_t>& rgba) {
    png_image image;
    // The simplified libpng API needs the structure zeroed, with only the version and picture
    // fields set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng take rows of width times four bytes; a nonzero result from the
    // call means the file was written.
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace spritefix
