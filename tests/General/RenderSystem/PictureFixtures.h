// Picture files written byte by byte from their documented layouts, so that
// a mistake shared by a reader and the picture tool cannot pass unseen.
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/Support/Rgba.h"

namespace picfix {

inline void put8(std::string& s, uint32_t v) { s.push_back(static_cast<char>(v & 0xFF)); }
inline void put16(std::string& s, uint32_t v) {
    put8(s, v);
    put8(s, v >> 8);
}
inline void put32(std::string& s, uint32_t v) {
    put16(s, v);
    put16(s, v >> 16);
}
inline void set32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) put8(s, static_cast<uint32_t>(b));
    return s;
}

struct Udi {
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t compression = 0;
    uint8_t pixelFormat = 0;
    uint8_t bits = 32;
    uint8_t paletteType = 0;
    std::string data;  // the unpacked data
};

// Header: tag, a word not read, unpacked size, file size, width, height,
// compression and three bytes, pixel format, bits, a byte, palette type,
// two spare words; then the stored data.
inline std::string udiFile(const Udi& u) {
    std::string stored = u.data;
    if (u.compression == 1) {
        uLongf room = compressBound(u.data.size());
        std::string packed(room, '\0');
        compress(reinterpret_cast<Bytef*>(packed.data()), &room, reinterpret_cast<const Bytef*>(u.data.data()),
                 u.data.size());
        stored = packed.substr(0, room);
    }
    std::string f = "UDI";
    f.push_back('\0');
    put32(f, 0);
    put32(f, 36 + static_cast<uint32_t>(u.data.size()));
    put32(f, 36 + static_cast<uint32_t>(stored.size()));
    put16(f, u.width);
    put16(f, u.height);
    put8(f, u.compression);
    put8(f, 0);
    put16(f, 0);
    put8(f, u.pixelFormat);
    put8(f, u.bits);
    put8(f, 0);
    put8(f, u.paletteType);
    put32(f, 0x11111111);
    put32(f, 0x22222222);
    return f + stored;
}

// An 18-byte header (no identification field, no colour map) then the data.
inline std::string tgaFile(int imageType, uint16_t width, uint16_t height, uint8_t bits, uint8_t descriptor,
                           const std::string& data) {
    std::string f;
    put8(f, 0);
    put8(f, 0);
    put8(f, static_cast<uint32_t>(imageType));
    for (int i = 0; i < 9; ++i) put8(f, 0);
    put16(f, width);
    put16(f, height);
    put8(f, bits);
    put8(f, descriptor);
    return f + data;
}

// A width x height picture of one colour as an uncompressed 32-bit TGA
// (B, G, R, A per pixel), top row first.
inline std::string solidTga(int width, int height, qzk_test::Rgba c) {
    // The pixel doubled until the picture is full: a few copies, not one
    // append per pixel (tests build pictures of a whole screen).
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::string data = size == 0 ? std::string() : bytes({c.b, c.g, c.r, c.a});
    while (data.size() < size) data.append(data, 0, std::min(data.size(), size - data.size()));
    return tgaFile(2, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 32, 0x28, data);
}

// The 14-byte file header, the 40-byte information header, the palette when
// given, then the rows as passed.
inline std::string bmpFile(int32_t width, int32_t height, uint16_t bits, const std::string& rows,
                           const std::string& palette = "") {
    std::string f = "BM";
    uint32_t offset = 54 + static_cast<uint32_t>(palette.size());
    put32(f, offset + static_cast<uint32_t>(rows.size()));
    put32(f, 0);
    put32(f, offset);
    put32(f, 40);
    put32(f, static_cast<uint32_t>(width));
    put32(f, static_cast<uint32_t>(height));
    put16(f, 1);
    put16(f, bits);
    for (int i = 0; i < 6; ++i) put32(f, 0);
    return f + palette + rows;
}

}  // namespace picfix
