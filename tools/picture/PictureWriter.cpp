// Encoders of UDI, TGA and BMP picture files.
#include "tools/picture/PictureWriter.h"

#include <zlib.h>

#include <map>

#include "tools/common/ToolIO.h"

namespace qzk_picture {

namespace {

using qzk_tool::putLE32;

// The position of each name is the pixel format number that UdiOptions uses and that
// pixelFormatByName returns, so the order must stay 0 to 5.
const char* const kFormatNames[] = {"A8R8G8B8", "R8G8B8A8", "R5G5B5A1", "R5G6B5", "R4G4B4A4", "L8A8"};

// Only the lowest byte of v is kept, so callers may pass wider values such as k << 4.
void put8(std::string& out, uint32_t v) { out.push_back(static_cast<char>(v & 0xFF)); }
// Low byte first, and bits above 16 are dropped: 0x1234 is written as 34 12.
void putLE16(std::string& out, uint32_t v) {
    put8(out, v);
    put8(out, v >> 8);
}

// The offset is (y * width + x) * 4, widened to size_t before multiplying; x must be below width
// and y below height.
const uint8_t* texel(const Picture& p, uint32_t x, uint32_t y) { return &p.rgba[(size_t(y) * p.width + x) * 4]; }

// One texel in the layout GL takes for the pixel format (1 to 5).
void putFormatted(std::string& out, const uint8_t* c, uint32_t pixelFormat) {
    uint32_t r = c[0], g = c[1], b = c[2], a = c[3];
    switch (pixelFormat) {
        case 1: out.append({char(r), char(g), char(b), char(a)}); break;
        // R5G5B5A1 keeps the top 5 bits of R, G and B at bits 11, 6 and 1, with alpha as bit 0
        // when it is 128 or more: R 255, G 0, B 0, A 200 gives 0xF801.
        case 2: putLE16(out, (r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | (a >= 128 ? 1 : 0)); break;
        // Green keeps 6 bits here, so white packs to 0xFFFF.
        case 3: putLE16(out, (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); break;
        case 4: putLE16(out, (r >> 4) << 12 | (g >> 4) << 8 | (b >> 4) << 4 | (a >> 4)); break;
        default: {
            // Luminance in thousandths with weights 299, 587 and 114, plus 500 to round to
            // nearest: pure red 255 gives (76245 + 500) / 1000 = 76, and white stays 255.
            uint32_t l = (r * 299 + g * 587 + b * 114 + 500) / 1000;
            out.append({char(l), char(a)});
        }
    }
}

// Packs the four channels into one integer so that identical colours share one map key.
uint32_t rgbaKey(const uint8_t* c) { return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3]; }

// The palette (entries in the format's layout) followed by the indices: two
// per byte, the first in the high half, or one per byte.
bool paletted(const Picture& p, const UdiOptions& o, std::string& data, std::string& error) {
    // checkUdiOptions has already limited paletteType to 1 or 2 here.
    size_t entries = o.paletteType == 1 ? 16 : 256;
    // Palette positions are given in the order colours are first met; colours points into p.rgba,
    // so the picture must not change during this call.
    std::map<uint32_t, uint32_t> index;
    std::vector<const uint8_t*> colours;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        uint32_t key = rgbaKey(&p.rgba[i]);
        if (index.count(key) == 0) {
            index[key] = static_cast<uint32_t>(colours.size());
            colours.push_back(&p.rgba[i]);
        }
    }
    // A picture with 17 distinct colours fails with a 16-entry palette.
    if (colours.size() > entries) {
        error = "the picture has " + std::to_string(colours.size()) + " colours, more than a palette of " +
                std::to_string(entries) + " entries holds";
        return false;
    }
    const uint8_t black[4] = {0, 0, 0, 0};
    // Unused entries are padded with transparent black, so the palette always has exactly entries
    // entries.
    for (size_t e = 0; e < entries; ++e) putFormatted(data, e < colours.size() ? colours[e] : black, o.pixelFormat);
    size_t texels = size_t(p.width) * p.height;
    for (size_t i = 0; i < texels; ++i) {
        // Every key was inserted by the loop above, so this lookup never adds an entry.
        uint32_t k = index[rgbaKey(&p.rgba[i * 4])];
        if (o.paletteType == 2) {
            put8(data, k);
        } else if (i % 2 == 0) {
            put8(data, k << 4);
        } else {
            data.back() = static_cast<char>(static_cast<uint8_t>(data.back()) | k);
        }
    }
    return true;
}

// The first failing check sets error. The result is error.empty(), so error must be empty on
// entry.
bool checkUdiOptions(const Picture& p, const UdiOptions& o, std::string& error) {
    if (p.width > 0xFFFF || p.height > 0xFFFF) error = "a UDI picture is at most 65535 texels wide and high";
    else if (o.pixelFormat > 5) error = "unknown pixel format";
    else if (o.paletteType > 2) error = "the palette holds 16 or 256 entries";
    else if (o.paletteType != 0 && (o.pixelFormat == 0 || o.pixelFormat == 5))
        error = "a paletted picture needs pixel format R8G8B8A8, R5G5B5A1, R5G6B5 or R4G4B4A4";
    else if (o.pixelFormat == 0 && o.bits != 24 && o.bits != 32) error = "A8R8G8B8 pictures have 24 or 32 bits";
    return error.empty();
}

}  // namespace

// Exact, case-sensitive match against the six names.
int pixelFormatByName(const std::string& name) {
    for (int i = 0; i < 6; ++i)
        if (name == kFormatNames[i]) return i;
    return -1;
}

std::string encodeUdi(const Picture& p, const UdiOptions& o, std::string& error) {
    if (!checkUdiOptions(p, o, error)) return "";
    std::string data;
    // Format 0 uses the requested 24 or 32 bits, format 1 uses 32, and the rest use 16. A paletted
    // picture reports the size of its palette entries.
    uint32_t bits = o.pixelFormat == 0 ? o.bits : (o.pixelFormat == 1 ? 32 : 16);
    if (o.paletteType != 0) {
        if (!paletted(p, o, data, error)) return "";
    } else {
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            const uint8_t* c = &p.rgba[i];
            // Format 0 stores R, G, B at 24 bits and A, R, G, B at 32 bits.
            if (o.pixelFormat != 0)
                putFormatted(data, c, o.pixelFormat);
            else if (bits == 24)
                data.append({char(c[0]), char(c[1]), char(c[2])});
            else
                data.append({char(c[3]), char(c[0]), char(c[1]), char(c[2])});
        }
    }
    // The raw data is the stored payload unless zlib packing replaces it below; data.size() is
    // still written as the unpacked size.
    std::string stored = data;
    if (o.zlib) {
        // compressBound gives the worst-case size. compress2 at level 9 sets room to the bytes
        // actually used, and the buffer is then cut to that.
        uLongf room = compressBound(data.size());
        stored.assign(room, '\0');
        if (compress2(reinterpret_cast<Bytef*>(stored.data()), &room, reinterpret_cast<const Bytef*>(data.data()),
                      data.size(), 9) != Z_OK) {
            error = "zlib cannot pack the data";
            return "";
        }
        stored.resize(room);
    }
    // Both sizes are recorded with the 36-byte header added and must fit in 32 bits.
    if (data.size() > 0xFFFFFFFFull - 36 || stored.size() > 0xFFFFFFFFull - 36) {
        error = "the picture does not fit a UDI file";
        return "";
    }
    // The 36-byte header holds a 4-byte tag, a zero word, the unpacked and stored totals, a 16-bit
    // width and height, a flag word, a format word (format, bits, 0, palette type), and two zero
    // words.
    std::string f("UDI\0", 4);
    putLE32(f, 0);
    putLE32(f, static_cast<uint32_t>(36 + data.size()));
    putLE32(f, static_cast<uint32_t>(36 + stored.size()));
    putLE16(f, p.width);
    putLE16(f, p.height);
    f.append({char(o.zlib ? 1 : 0), 0, 0, 0});
    f.append({char(o.pixelFormat), char(bits), 0, char(o.paletteType)});
    putLE32(f, 0);
    putLE32(f, 0);
    return f + stored;
}

namespace {

// Stored TGA pixels: B, G, R or B, G, R, A.
std::string tgaPixel(const uint8_t* c, uint32_t bits) {
    // TGA stores the channels in B, G, R order, with alpha last at 32 bits.
    std::string s = {char(c[2]), char(c[1]), char(c[0])};
    if (bits == 32) s.push_back(char(c[3]));
    return s;
}

// Packets: a run of 2 to 128 equal pixels as header 127 + n and the pixel;
// otherwise up to 128 differing pixels as header n - 1 and the pixels.
std::string runLength(const std::vector<std::string>& px) {
    std::string out;
    size_t i = 0;
    while (i < px.size()) {
        size_t run = 1;
        while (i + run < px.size() && run < 128 && px[i + run] == px[i]) ++run;
        if (run >= 2) {
            // A run header has its high bit set: a run of 2 gives 129, and a run of 128 gives 255.
            put8(out, 127 + static_cast<uint32_t>(run));
            out += px[i];
            i += run;
            continue;
        }
        size_t n = 1;
        while (i + n < px.size() && n < 128 && !(i + n + 1 < px.size() && px[i + n] == px[i + n + 1])) ++n;
        put8(out, static_cast<uint32_t>(n - 1));
        for (size_t k = 0; k < n; ++k) out += px[i + k];
        i += n;
    }
    return out;
}

}  // namespace

std::string encodeTga(const Picture& p, uint32_t bits, bool rle, bool bottomUp, std::string& error) {
    // Like checkUdiOptions, this relies on error being empty on entry.
    if (bits != 24 && bits != 32) error = "TGA pictures have 24 or 32 bits";
    else if (p.width > 0xFFFF || p.height > 0xFFFF) error = "a TGA picture is at most 65535 pixels wide and high";
    if (!error.empty()) return "";
    std::vector<std::string> px;
    px.reserve(size_t(p.width) * p.height);
    for (uint32_t row = 0; row < p.height; ++row) {
        uint32_t y = bottomUp ? p.height - 1 - row : row;
        for (uint32_t x = 0; x < p.width; ++x) px.push_back(tgaPixel(texel(p, x, y), bits));
    }
    std::string f;
    // The 18-byte header has no ID and no colour map, and image type 10 (run-length) or 2. Bytes 3
    // to 11, the colour map fields and the origin, are zero.
    f.append({0, 0, char(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0});
    putLE16(f, p.width);
    putLE16(f, p.height);
    put8(f, bits);
    // 0x20 marks a top-left origin when rows are stored top first. The low bits give 8 alpha bits
    // at 32 bits.
    put8(f, (bottomUp ? 0 : 0x20) | (bits == 32 ? 8 : 0));
    if (rle) return f + runLength(px);
    for (const std::string& s : px) f += s;
    return f;
}

std::string encodeBmp(const Picture& p, uint32_t bits, bool topRowFirst, std::string& error) {
    if (bits != 24 && bits != 32) error = "BMP pictures have 24 or 32 bits";
    else if (p.width > 0x7FFFFFFF || p.height > 0x7FFFFFFF) error = "the picture is too large for BMP";
    else if ((uint64_t(p.width) * bits / 8) % 4 != 0)
        error = "rows of " + std::to_string(uint64_t(p.width) * bits / 8) +
                " bytes need padding, which the game's BMP reader does not skip: use 32 bits or a width that is a "
                "multiple of 4";
    if (!error.empty()) return "";
    // Computed in 64 bits so that width times height cannot wrap before the size check.
    uint64_t pixelBytes = uint64_t(p.width) * p.height * (bits / 8);
    if (pixelBytes > 0xFFFFFFFFull - 54) {
        error = "the picture is too large for BMP";
        return "";
    }
    // The 14-byte file header plus the 40-byte info header put the pixels at offset 54.
    std::string f = "BM";
    putLE32(f, static_cast<uint32_t>(54 + pixelBytes));
    putLE32(f, 0);
    putLE32(f, 54);
    putLE32(f, 40);
    putLE32(f, p.width);
    putLE32(f, p.height);
    putLE16(f, 1);
    putLE16(f, bits);
    // These are compression (none), image size, the two resolutions, colours used and colours
    // important.
    for (int i = 0; i < 6; ++i) putLE32(f, 0);
    for (uint32_t row = 0; row < p.height; ++row) {
        uint32_t y = topRowFirst ? row : p.height - 1 - row;
        for (uint32_t x = 0; x < p.width; ++x) {
            const uint8_t* c = texel(p, x, y);
            f.append({char(c[2]), char(c[1]), char(c[0])});
            if (bits == 32) f.push_back(char(c[3]));
        }
    }
    return f;
}

}  // namespace qzk_picture
