// Loading a sprite folder: its animation file, the tile layout of every named
// layer and the layer's page textures; and the look-ups on the result.
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteData.h"

#include <cstdio>

#include "General/External/waf/WafMember.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/RenderSystem/Image/DataCursor.h"
#include "General/RenderSystem/Image/PictureBytes.h"
#include "Platform/FileSystem.h"
#include "Platform/MissingName.h"

namespace {

// Bytes of one sprite header and one cell: three 16-bit words and five bytes in the packed form,
// four and three 32-bit words in the grid form; the fits checks use them.
constexpr uint32_t kPackedSpriteBytes = 6;
constexpr uint32_t kPackedCellBytes = 5;
constexpr uint32_t kGridSpriteBytes = 16;
constexpr uint32_t kGridCellBytes = 12;
constexpr int kCellPixels = 16;

// Formats into a kPathSize buffer; false when the path would not fit.
template <class... Args>
bool composePath(char (&out)[AnimatedSpriteData::kPathSize], const char* format, Args... args) {
    // snprintf returns the length it wanted, so n equal to the buffer size means the terminator
    // was cut off; a 256-character path fails.
    int n = std::snprintf(out, sizeof out, format, args...);
    return n >= 0 && static_cast<size_t>(n) < sizeof out;
}

bool readPacked(DataCursor& in, SpriteInfo& s) {
    uint16_t count = 0;
    // The cell count is checked against the bytes left before allocating, so the reads below stay
    // inside the data.
    if (!in.u16(s.width) || !in.u16(s.height) || !in.u16(count) || !in.fits(count, kPackedCellBytes)) return false;
    s.cellCount = count;
    if (count > 0) s.cells.reset(new SpriteCell[count]);
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t b[5] = {};
        in.bytes(b, sizeof b);
        // Page from the low 3 bits of b[0], column from the low 5 bits of b[1]: b[0] = 0x0A and
        // b[1] = 0x02 give 2 | 16 = 18, read back as page 2, column 2.
        s.cells[i] = {static_cast<uint8_t>((b[0] & 7) | ((b[1] & 31) << 3)), b[2], b[3], b[4]};
    }
    return true;
}

bool readGrid(DataCursor& in, SpriteInfo& s) {
    uint32_t w = 0, h = 0, ignored = 0, count = 0;
    // Every value is 32-bit and is cut to the 16 or 8 bits the sprite and cell keep; the third
    // word is read and discarded.
    if (!in.u32(w) || !in.u32(h) || !in.u32(ignored) || !in.u32(count)) return false;
    s.width = static_cast<uint16_t>(w);
    s.height = static_cast<uint16_t>(h);
    s.cellCount = static_cast<uint16_t>(count);
    const int perRow = s.width / kCellPixels;
    // Cells of a sprite narrower than one cell have no place to go.
    if (!in.fits(s.cellCount, kGridCellBytes) || (s.cellCount > 0 && perRow == 0)) return false;
    if (s.cellCount > 0) s.cells.reset(new SpriteCell[s.cellCount]);
    // Destination positions come from the cell index, row by row: width 48 gives three per row, so
    // cell 4 lands in column 1, row 1.
    for (int i = 0; i < s.cellCount; ++i) {
        uint32_t page = 0, column = 0, row = 0;
        in.u32(page);
        in.u32(column);
        in.u32(row);
        s.cells[i] = {static_cast<uint8_t>((page & 7) | ((column & 31) << 3)), static_cast<uint8_t>(row),
                      static_cast<uint8_t>(i % perRow), static_cast<uint8_t>(i / perRow)};
    }
    return true;
}

}  // namespace

void SpriteInfo::computeCellRect() {
    minColumn = minRow = 32;
    maxColumn = maxRow = 0;
    for (int i = 0; i < cellCount; ++i) {
        const SpriteCell& c = cells[i];
        if (c.destColumn < minColumn) minColumn = c.destColumn;
        if (c.destRow < minRow) minRow = c.destRow;
        if (c.destColumn > maxColumn) maxColumn = c.destColumn;
        if (c.destRow > maxRow) maxRow = c.destRow;
    }
}

// Clearing first means any failure leaves an empty, invalid layout; the header is stored only
// after every sprite has parsed.
bool SpriteLayout::parse(const unsigned char* data, size_t length) {
    valid = false;
    sprites.clear();
    DataCursor in(data, length);
    SpriteLayoutHeader h;
    if (!in.u32(h.magic) || h.magic != kMagic) return false;
    if (!in.u32(h.spriteCount) || !in.u32(h.cellForm) || !in.u32(h.fourth)) return false;
    const bool packed = h.cellForm != 0;
    // The count is checked against the least bytes a sprite needs before resize, so a count the
    // file cannot hold forces no allocation.
    if (!in.fits(h.spriteCount, packed ? kPackedSpriteBytes : kGridSpriteBytes)) return false;
    sprites.resize(h.spriteCount);
    for (auto& sprite : sprites) {
        sprite.reset(new SpriteInfo);
        if (!(packed ? readPacked(in, *sprite) : readGrid(in, *sprite))) {
            sprites.clear();
            return false;
        }
        sprite->computeCellRect();
    }
    header = h;
    valid = true;
    return true;
}

// A page has three bits, so the result is at most 8.
int SpriteLayout::pageCount() const {
    int pages = 0;
    for (const auto& s : sprites)
        for (int i = 0; i < s->cellCount; ++i)
            if (s->cells[i].page() + 1 > pages) pages = s->cells[i].page() + 1;
    return pages;
}

// A null name is kept as the empty string.
AnimatedSpriteData::AnimatedSpriteData(const char* name) : TManagedItem<std::string>(name ? name : "") {}

// Null entries are pages that failed to load and are skipped.
AnimatedSpriteData::~AnimatedSpriteData() {
    for (auto& pages : mTextures)
        for (GLTexture* t : pages)
            if (t != nullptr) GLTextureManager::instance()->ReleaseTexture(t);
}

// A fresh set is made before the path check, so animationSet() is non-null even after a failure.
// With sPath "UIAnimation" and name "hero" the path is "UIAnimation/hero/hero.anim".
bool AnimatedSpriteData::loadAnimationSet(waf_archive* archive, const char* name) {
    mAnimationSet.reset(new AnimationSet);
    char path[kPathSize];
    if (name == nullptr || !composePath(path, "%s/%s/%s.anim", AnimatedSpriteDataManager::sPath, name, name))
        return false;
    return mAnimationSet->Import1(archive, path);
}

bool AnimatedSpriteData::loadAnimationSet(const char* name) {
    mAnimationSet.reset(new AnimationSet);
    char path[kPathSize];
    if (name == nullptr || !composePath(path, "%s/%s/%s.anim", AnimatedSpriteDataManager::sPath, name, name))
        return false;
    return mAnimationSet->Import0(path);
}

template <class ReadWhole, class LoadPage>
void AnimatedSpriteData::loadLayers(const char* name, ReadWhole readWhole, LoadPage loadPage) {
    const char* base = AnimatedSpriteDataManager::sPath;
    for (int i = 0; i < IMAGE_LAYER_COUNT; ++i) {
        const char* layer = mAnimationSet->layerNames[i];
        // Layer 0 is always tried; a later layer with an empty name is skipped and keeps what it
        // held.
        if (i > 0 && layer[0] == '\0') continue;
        char path[kPathSize];
        int pages = 0;
        PictureBytes::Buffer whole;
        SpriteLayout layout;
        // On any failure pages stays 0, so the layer gets no textures while its header and sprites
        // keep their earlier values.
        if (composePath(path, "%s/%s/%s_%s.tal", base, name, name, layer) && readWhole(path, whole) &&
            layout.parse(whole.data.get(), whole.length)) {
            pages = layout.pageCount();
            mHeaders[i] = layout.header;
            mSprites[i] = std::move(layout.sprites);
        }
        mTextures[i].assign(pages, nullptr);
        // Pages run from 0 to the highest page any cell names; their names carry no extension, as
        // "UIAnimation/hero/hero_L_page0" for a layer named L.
        for (int k = 0; k < pages; ++k)
            if (composePath(path, "%s/%s/%s_%s_page%d", base, name, name, layer, k)) mTextures[i][k] = loadPage(path);
    }
}

bool AnimatedSpriteData::Load(waf_archive* archive, const char* name) {
    if (!loadAnimationSet(archive, name)) return false;
    loadLayers(
        name,
        [archive](const char* path, PictureBytes::Buffer& out) {
            // A layer file counts as read only when readEntry returns 0; the entry is closed
            // either way.
            waf_file* entry = waf_open_asked(archive, path, "sprite");
            if (entry == nullptr) return false;
            int read = PictureBytes::readEntry(entry, out);
            waf_close(entry);
            return read == 0;
        },
        [archive](const char* path) {
            return GLTextureManager::instance()->LoadTextureNoExpand(archive, path, nullptr);
        });
    return true;
}

bool AnimatedSpriteData::Load(const char* name) {
    if (!loadAnimationSet(name)) return false;
    loadLayers(
        name,
        [](const char* path, PictureBytes::Buffer& out) {
            // A missing file is reported, then the read is still tried and fails.
            if (!Platform::FileSystem::exists(path)) Platform::reportMissing("sprite", path);
            return PictureBytes::readFile(path, out) == 0;
        },
        [](const char* path) { return GLTextureManager::instance()->LoadTextureNoExpand(path, nullptr); });
    return true;
}

const SpriteInfo* AnimatedSpriteData::GetSpriteInfo(eImageLayerDefine layer, int index) const {
    if (layer < 0 || layer > IMAGE_LAYER_8 || index < 0 || static_cast<size_t>(index) >= mSprites[layer].size())
        return nullptr;
    return mSprites[layer][index].get();
}

GLTexture* AnimatedSpriteData::GetLayerTexture(eImageLayerDefine layer, int page) const {
    if (layer < 0 || layer > IMAGE_LAYER_8 || page < 0 || static_cast<size_t>(page) >= mTextures[layer].size())
        return nullptr;
    return mTextures[layer][page];
}
