// AnimatedSpriteData: one whole sprite folder: its animation set, and for
// each of its ten image layers the tile layout read from the layer's ".tal"
// file (sprites made of 16 x 16 cells) and the layer's page textures.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/AnimatedSprite/AnimationSet.h"
#include "General/RenderSystem/AnimatedSprite/Manager.h"

struct waf_archive;
class GLTexture;

// Which image layer of a sprite is meant.
enum eImageLayerDefine {
    IMAGE_LAYER_0 = 0,
    IMAGE_LAYER_1,
    IMAGE_LAYER_2,
    IMAGE_LAYER_3,
    IMAGE_LAYER_4,
    IMAGE_LAYER_5,
    IMAGE_LAYER_6,
    IMAGE_LAYER_7,
    IMAGE_LAYER_8,
    IMAGE_LAYER_9,
    IMAGE_LAYER_COUNT
};

// One 16 x 16 tile: the page in bits 0-2 and the source column in bits 3-7
// of the first byte, then source row, destination column, destination row.
struct SpriteCell {
    uint8_t pageAndColumn = 0;
    uint8_t sourceRow = 0;
    uint8_t destColumn = 0;
    uint8_t destRow = 0;

    int page() const { return pageAndColumn & 7; }
    int sourceColumn() const { return pageAndColumn >> 3; }
};

struct SpriteInfo {
    // Recomputes the rectangle of destination cells (32, 32, 0, 0 without cells).
    void computeCellRect();

    std::unique_ptr<SpriteCell[]> cells;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t cellCount = 0;
    uint8_t minColumn = 32;
    uint8_t minRow = 32;
    uint8_t maxColumn = 0;
    uint8_t maxRow = 0;
};

// The four header words of a layer's tile-layout file, all 0 without one.
struct SpriteLayoutHeader {
    uint32_t magic = 0;
    uint32_t spriteCount = 0;
    uint32_t cellForm = 0;
    uint32_t fourth = 0;
};

// A layer's tile layout parsed from a whole ".tal" file; valid is false for a
// file with another magic, a count its bytes cannot hold, a grid sprite with
// cells but narrower than one cell, or one that ends early.
struct SpriteLayout {
    static constexpr uint32_t kMagic = 0x5354414C;

    bool parse(const unsigned char* data, size_t length);
    // The largest page + 1 over every cell, 0 without cells.
    int pageCount() const;

    bool valid = false;
    SpriteLayoutHeader header;
    std::vector<std::unique_ptr<SpriteInfo>> sprites;
};

class AnimatedSpriteData : public TManagedItem<std::string> {
public:
    static constexpr size_t kPathSize = 256;

    explicit AnimatedSpriteData(const char* name);
    // Releases every page texture through the texture manager.
    ~AnimatedSpriteData() override;

    // Loads the folder of name from the archive or the file system: true when
    // its animation file loaded. Missing or invalid layer files leave their
    // layers empty; a missing page leaves a null texture.
    bool Load(waf_archive* archive, const char* name);
    bool Load(const char* name);
    bool loadAnimationSet(waf_archive* archive, const char* name);
    bool loadAnimationSet(const char* name);

    // Null for a layer above 8 or an index outside the list.
    const SpriteInfo* GetSpriteInfo(eImageLayerDefine layer, int index) const;
    GLTexture* GetLayerTexture(eImageLayerDefine layer, int page) const;

    const AnimationSet* animationSet() const { return mAnimationSet.get(); }
    AnimationSet* animationSet() { return mAnimationSet.get(); }
    const SpriteLayoutHeader& layoutHeader(int layer) const { return mHeaders[layer]; }
    size_t pageCount(int layer) const { return mTextures[layer].size(); }
    size_t spriteCount(int layer) const { return mSprites[layer].size(); }

private:
    template <class ReadWhole, class LoadPage>
    void loadLayers(const char* name, ReadWhole readWhole, LoadPage loadPage);

    SpriteLayoutHeader mHeaders[IMAGE_LAYER_COUNT];
    std::vector<GLTexture*> mTextures[IMAGE_LAYER_COUNT];
    std::vector<std::unique_ptr<SpriteInfo>> mSprites[IMAGE_LAYER_COUNT];
    std::unique_ptr<AnimationSet> mAnimationSet;
};
