// Writing ".anim" and ".tal" files and the page pictures of a sprite folder.
#include "SpriteFiles.h"

#include <algorithm>
#include <cstring>

#include "tools/common/ToolIO.h"
#include "tools/picture/PictureWriter.h"
#include "tools/picture/PngInput.h"

namespace spritegen {

namespace {

// Frames are cut into 16-pixel square cells. A page holds 32 by 32 cells, and a layer has at most
// 8 pages, i.e. 8192 cells.
constexpr int kCell = 16;
constexpr int kPageCells = 32;  // cells per page row and per page column
constexpr int kMaxPages = 8;

using qzk_picture::Picture;

// Pixels outside the picture read as transparent, so the edge cells of a frame whose size is not a
// multiple of 16 count only real pixels.
uint8_t alphaAt(const Picture& p, unsigned x, unsigned y) {
    return (x < p.width && y < p.height) ? p.rgba[(size_t(y) * p.width + x) * 4 + 3] : 0;
}

// page, column and row place the cell on a page picture. destColumn and destRow give its cell
// position within the frame. source with sourceX and sourceY names the 16-by-16 pixel block to
// copy.
struct Cell {
    int page, column, row, destColumn, destRow;
    const Picture* source;
    int sourceX, sourceY;
};

Picture readFrame(const std::string& path) {
    Picture p;
    std::string error;
    if (!qzk_picture::readPng(path, p, error)) qzk_tool::fail(path + ": " + error);
    // The packed layout stores width and height as 16-bit values.
    if (p.width > 65535 || p.height > 65535) qzk_tool::fail("frame too large: " + path);
    return p;
}

// A cell is visible when any of its pixels has nonzero alpha.
bool visible(const Picture& p, int cx, int cy) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (alphaAt(p, cx * kCell + x, cy * kCell + y) != 0) return true;
    return false;
}

// Writes the low 16 bits, low byte first.
void put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Truncates the name to field - 1 characters and pads it with zero bytes to exactly field bytes,
// so the stored name always ends in a zero. "walk" in a 16-byte field is 4 characters and 12
// zeros.
void putName(std::string& s, const std::string& name, size_t field) {
    std::string padded = name.substr(0, field - 1);
    padded.resize(field, '\0');
    s += padded;
}

void putFloat(std::string& s, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    qzk_tool::putLE32(s, bits);
}

// Returns the smallest power of two not below n: 1 for n of 0 or 1, 8 for 5.
unsigned pow2AtLeast(unsigned n) {
    unsigned p = 1;
    while (p < n) p *= 2;
    return p;
}

// Columns are the cell count rounded up to a power of two, capped at 32. Rows are ceil(count / 32)
// rounded up to a power of two. So 5 cells give 8 columns and 1 row (128 by 16 pixels), and 40
// cells give 32 columns and 2 rows (512 by 32). Slots fill rows of 32 in order, so every cell
// fits. Pixels beyond the source frame stay transparent.
std::string pagePicture(const std::vector<Cell>& cells, int page) {
    unsigned count = 0;
    for (const Cell& c : cells) count += c.page == page;
    const unsigned columns = std::min<unsigned>(kPageCells, pow2AtLeast(count));
    const unsigned rows = pow2AtLeast((count + kPageCells - 1) / kPageCells);
    const unsigned w = columns * kCell, h = rows * kCell;
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 0);
    for (const Cell& c : cells) {
        if (c.page != page) continue;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const unsigned sx = c.sourceX + x, sy = c.sourceY + y;
                if (sx >= c.source->width || sy >= c.source->height) continue;
                const uint8_t* from = &c.source->rgba[(size_t(sy) * c.source->width + sx) * 4];
                uint8_t* to = &rgba[(size_t(c.row * kCell + y) * w + c.column * kCell + x) * 4];
                std::memcpy(to, from, 4);
            }
    }
    std::string error;
    // The page is encoded as a 32-bit TGA; an empty result means encoding failed.
    const std::string tga = qzk_picture::encodeTga(Picture{w, h, rgba}, 32, false, false, error);
    if (tga.empty()) qzk_tool::fail(error);
    return tga;
}

}  // namespace

// Writes a magic word, a zero byte, the animation count and the 32-byte sprite name. Each
// animation then contributes its key count, mode, length and second as floats, its 16-byte name
// and its 32-byte key records. After that come ten 16-byte layer names, the box count with four
// words per box, and the event texts, each followed by ';'.
std::string animationFile(const Description& d) {
    std::string s;
    qzk_tool::putLE32(s, 0x414E494D);
    s.push_back('\0');
    qzk_tool::putLE32(s, static_cast<uint32_t>(d.animations.size()));
    putName(s, d.name, 32);
    for (const Animation& a : d.animations) {
        qzk_tool::putLE32(s, static_cast<uint32_t>(a.keys.size()));
        qzk_tool::putLE32(s, static_cast<uint32_t>(a.mode));
        putFloat(s, a.length);
        putFloat(s, a.second);
        putName(s, a.name, 16);
        for (const KeyFrame& k : a.keys) {
            qzk_tool::putLE32(s, static_cast<uint32_t>(k.sprite));
            qzk_tool::putLE32(s, static_cast<uint32_t>(k.x));
            qzk_tool::putLE32(s, static_cast<uint32_t>(k.y));
            putFloat(s, k.start);
            for (int16_t b : k.boxes) put16(s, static_cast<uint16_t>(b));
            s.push_back(static_cast<char>(k.code));
            s.push_back(static_cast<char>(k.param));
            // Two zero bytes pad the key record to 32 bytes.
            put16(s, 0);
            qzk_tool::putLE32(s, static_cast<uint32_t>(k.event));
        }
    }
    // There are always ten layer name fields; unused ones are all zeros.
    for (size_t i = 0; i < 10; ++i) putName(s, i < d.layers.size() ? d.layers[i].name : "", 16);
    qzk_tool::putLE32(s, static_cast<uint32_t>(d.boxes.size() / 4));
    for (int32_t v : d.boxes) qzk_tool::putLE32(s, static_cast<uint32_t>(v));
    for (const std::string& e : d.events) s += e + ";";
    return s;
}

// All frames are read before any Cell is made, so the pointers that cells keep into frames stay
// valid. Slots are numbered across every frame of the layer, so slot 1500 goes to page 1, column
// 28, row 14. The grid form keeps every cell; the packed form drops invisible cells.
LayerFiles layerFiles(const Layer& layer, bool grid) {
    std::vector<Picture> frames;
    frames.reserve(layer.frames.size());
    for (const std::string& f : layer.frames) frames.push_back(readFrame(f));
    std::vector<Cell> cells;
    std::string body;
    int next = 0;
    for (const Picture& p : frames) {
        const int across = static_cast<int>((p.width + kCell - 1) / kCell);
        const int down = static_cast<int>((p.height + kCell - 1) / kCell);
        const size_t first = cells.size();
        for (int cy = 0; cy < down; ++cy)
            for (int cx = 0; cx < across; ++cx) {
                if (!grid && !visible(p, cx, cy)) continue;
                // Packed records store cell positions as single bytes, so positions above 255 are
                // refused.
                if (cx > 255 || cy > 255) qzk_tool::fail("frame wider or taller than 256 cells");
                const int slot = next++;
                const int page = slot / (kPageCells * kPageCells);
                if (page >= kMaxPages) qzk_tool::fail("layer " + layer.name + " needs more than 8 pages");
                const int inPage = slot % (kPageCells * kPageCells);
                cells.push_back({page, inPage % kPageCells, inPage / kPageCells, cx, cy, &p, cx * kCell, cy * kCell});
            }
        const size_t count = cells.size() - first;
        // Each frame gets a header. In the grid form it is the width rounded up to whole cells,
        // the height, a zero word and the cell count; in the packed form it is a 16-bit width,
        // height and count. One record per cell follows: three words in grid form, or five bytes
        // in packed form, which add the cell's position in the frame.
        if (grid) {
            qzk_tool::putLE32(body, static_cast<uint32_t>(across * kCell));
            qzk_tool::putLE32(body, p.height);
            qzk_tool::putLE32(body, 0);
            qzk_tool::putLE32(body, static_cast<uint32_t>(count));
        } else {
            put16(body, p.width);
            put16(body, p.height);
            put16(body, static_cast<uint32_t>(count));
        }
        for (size_t i = first; i < cells.size(); ++i) {
            const Cell& c = cells[i];
            if (grid) {
                qzk_tool::putLE32(body, static_cast<uint32_t>(c.page));
                qzk_tool::putLE32(body, static_cast<uint32_t>(c.column));
                qzk_tool::putLE32(body, static_cast<uint32_t>(c.row));
            } else {
                const uint8_t rec[5] = {static_cast<uint8_t>(c.page), static_cast<uint8_t>(c.column),
                                        static_cast<uint8_t>(c.row), static_cast<uint8_t>(c.destColumn),
                                        static_cast<uint8_t>(c.destRow)};
                body.append(reinterpret_cast<const char*>(rec), 5);
            }
        }
    }
    LayerFiles out;
    // The layout starts with a magic word, the frame count, 0 for grid or 1 for packed, and a zero
    // word, followed by the per-frame bodies.
    qzk_tool::putLE32(out.layout, 0x5354414C);
    qzk_tool::putLE32(out.layout, static_cast<uint32_t>(frames.size()));
    qzk_tool::putLE32(out.layout, grid ? 0 : 1);
    qzk_tool::putLE32(out.layout, 0);
    out.layout += body;
    // Slots only grow, so the last cell has the highest page number.
    const int pages = cells.empty() ? 0 : cells.back().page + 1;
    for (int k = 0; k < pages; ++k) out.pages.push_back(pagePicture(cells, k));
    return out;
}

}  // namespace spritegen
