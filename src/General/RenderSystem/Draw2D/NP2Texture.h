// NP2Texture: a GUI picture of any size kept as up to nine power-of-two tile
// textures and an ".np2t" layout of the tiles' rectangles; drawn into a GUI
// control's quad so that it scales, moves and rotates like one texture.
#pragma once
#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "General/Math/Fixed.h"

struct waf_archive;
struct RenderQuad;
class GLTexture;

class NP2Texture {
public:
    static constexpr uint32_t kMagic = 0x4E503254;
    static constexpr int kMaxTiles = 9;
    static constexpr size_t kNameSize = 260;

    struct TileRect {
        int32_t x, y, w, h;
    };
    // A tile's corners in the quad: P0 top-left, P1 bottom-left, P2
    // bottom-right, P3 top-right, each (x, y).
    struct TileCorners {
        Fixed p[4][2];
    };

    NP2Texture() = default;
    ~NP2Texture();
    NP2Texture(const NP2Texture&) = delete;
    NP2Texture& operator=(const NP2Texture&) = delete;

    // Reads the layout and the tiles of the picture name from the archive or
    // the file system. False for a missing or bad layout (wrong magic, size
    // 0, more than nine tiles or a negative count, fewer bytes than the
    // tiles need) or a name that cannot be composed; a tile that does not
    // load leaves a hole.
    bool load(waf_archive* archive, const char* name);
    bool load(const char* path);
    // Takes the layout from its bytes; false (and nothing kept) when bad.
    bool parseLayout(const unsigned char* data, size_t length);

    void drawRect(const RenderQuad& quad) const;
    // Lays the tiles into the quad at the depth with two GL buffers of its own.
    void drawRectWithDepth(const RenderQuad& quad, Fixed depth);
    void draw(int x, int y) const;
    void release();
    int initRenderData() { return 1; }

    // Composes the tile folder ("<folder>NP2T_<file>/") and the file part of
    // name; false when a result does not fit kNameSize bytes.
    static bool composeNames(const char* name, char tileFolder[kNameSize], char filePart[kNameSize]);
    static bool layoutName(const char* name, char out[kNameSize]);
    static bool tileName(const char* name, int index, char out[kNameSize]);
    // Where a tile of the picture lands in the quad's parallelogram.
    static TileCorners placeTile(const RenderQuad& quad, int width, int height, const TileRect& tile);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int tileCount() const { return mTileCount; }
    const TileRect& tileRect(int i) const { return mTileRects[i]; }
    GLTexture* tile(int i) const { return mTiles[i]; }

private:
    template <class LoadTile>
    bool loadTiles(const char* name, LoadTile loadTile);

    int mWidth = 0;
    int mHeight = 0;
    int mTileCount = 0;
    std::unique_ptr<TileRect[]> mTileRects;
    GLTexture* mTiles[kMaxTiles] = {};
    unsigned int mDepthVertexBuffer = 0;
    GLfixed mDepthVertices[4 * 3] = {};
    unsigned int mDepthTexCoordBuffer = 0;
    GLfixed mDepthTexCoords[4 * 2] = {};
};
