// NP2Texture: the ".np2t" layout and its tile names, placing a tile in a
// GUI quad, and drawing through the batch renderer or at a depth.
#include "General/RenderSystem/Draw2D/NP2Texture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "General/Base/File.h"
#include "General/External/waf/wafexp.h"
#include "General/Math/GLFixed.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Draw2D/RenderQuad.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"

namespace {

// The layout header is four little-endian 32-bit words: the magic, the width, the height and the
// tile count, read by parseLayout at offsets 0, 4, 8 and 12.
constexpr size_t kHeaderBytes = 16;
// Each tile record is four little-endian 32-bit words (x, y, w, h), packed back to back right
// after the header.
constexpr size_t kTileBytes = 16;

// Bytes are assembled low byte first and the unsigned result is then cast, so a top byte of 0x80
// or more gives a negative value; the bytes 01 00 00 00 read as 1.
int32_t readLE32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Rounds half away from zero before the cast truncates: 2.5 gives 3 and -2.5 gives -3.
int32_t roundAwayInNP2Texture(float v) { return static_cast<int32_t>(v > 0 ? v + 0.5f : v - 0.5f); }

// The length of an edge in single precision pixels.
float edgeLength(Fixed x, Fixed y) {
    // Fixed raws are 20.12, so dividing by 4096 gives pixels; raws of 3 * 4096 and 4 * 4096 give
    // an edge of 5.0.
    const float fx = static_cast<float>(x.raw()) / 4096.0f, fy = static_cast<float>(y.raw()) / 4096.0f;
    return std::sqrt(fx * fx + fy * fy);
}

// Below 1e-6 pixels the edge is left as it is, so a zero edge never divides by zero. Otherwise
// each component is scaled in place to unit length in 20.12: an edge of (3, 4) pixels with length
// 5 becomes raws 2458 and 3277, which are 0.6 and 0.8 rounded.
void unitEdge(Fixed& x, Fixed& y, float length) {
    if (length < 1e-6f) return;
    x = Fixed::fromRaw(roundAwayInNP2Texture(static_cast<float>(x.raw()) / 4096.0f / length * 4096.0f));
    y = Fixed::fromRaw(roundAwayInNP2Texture(static_cast<float>(y.raw()) / 4096.0f / length * 4096.0f));
}

// The end of the name's base: the first ".np2t", else ".udi", ".tga", ".bmp".
size_t baseLength(const char* name) {
    // The extensions are tried in this order, and the first one found anywhere in the name wins,
    // even in the middle of the name: "a.udi/b.np2t" is cut at ".np2t" to "a.udi/b", because
    // ".np2t" is tried first.
    for (const char* ext : {".np2t", ".udi", ".tga", ".bmp"}) {
        const char* at = std::strstr(name, ext);
        if (at != nullptr) return static_cast<size_t>(at - name);
    }
    // A name with none of the extensions is its own base.
    return std::strlen(name);
}

// Whole-tile texture corners in 16.16, in the order P0 (0,0), P1 (0,1), P2 (1,1), P3 (1,0). This
// is the order in which placeTile and draw write the screen corners.
const GLfixed kTileUV[8] = {0, 0, 0, 1 << 16, 1 << 16, 1 << 16, 1 << 16, 0};

}  // namespace

// Destruction goes through release, the same reset that both loads run first.
NP2Texture::~NP2Texture() { release(); }

// Splits the base at its last '/': the folder keeps everything up to and including the slash, and
// the file part is the rest. "UI/Title.np2t" gives the folder "UI/NP2T_Title/" and the file part
// "Title". With no slash, the folder is just "NP2T_Title/".
bool NP2Texture::composeNames(const char* name, char tileFolder[kNameSize], char filePart[kNameSize]) {
    const size_t base = baseLength(name);
    // slash stays equal to base when the base has no '/', which fileStart below turns into 0.
    size_t slash = base;
    for (size_t i = 0; i < base; ++i)
        if (name[i] == '/') slash = i;
    const size_t fileStart = slash == base ? 0 : slash + 1;
    const size_t fileLength = base - fileStart;
    // The file part and its terminator must fit in kNameSize, checked before anything is copied.
    if (fileLength + 1 > kNameSize) return false;
    std::memcpy(filePart, name + fileStart, fileLength);
    filePart[fileLength] = '\0';
    // %.*s copies only the first fileStart characters of name, up to the last slash. snprintf
    // returns the length it wanted, so a value of kNameSize or more means the folder was
    // truncated.
    const int n = std::snprintf(tileFolder, kNameSize, "%.*sNP2T_%s/", static_cast<int>(fileStart), name, filePart);
    return n >= 0 && static_cast<size_t>(n) < kNameSize;
}

// "UI/Title.tga" gives "UI/NP2T_Title/Title.np2t".
bool NP2Texture::layoutName(const char* name, char out[kNameSize]) {
    char folder[kNameSize], file[kNameSize];
    if (!composeNames(name, folder, file)) return false;
    const int n = std::snprintf(out, kNameSize, "%s%s.np2t", folder, file);
    return n >= 0 && static_cast<size_t>(n) < kNameSize;
}

// The index is padded to two digits and no extension is added: tile 3 of "UI/Title" is
// "UI/NP2T_Title/Title_Tile03".
bool NP2Texture::tileName(const char* name, int index, char out[kNameSize]) {
    char folder[kNameSize], file[kNameSize];
    if (!composeNames(name, folder, file)) return false;
    const int n = std::snprintf(out, kNameSize, "%s%s_Tile%02d", folder, file, index);
    return n >= 0 && static_cast<size_t>(n) < kNameSize;
}

bool NP2Texture::parseLayout(const unsigned char* data, size_t length) {
    // Everything is cleared first, so each failure below leaves no rects and a width, height and
    // count of zero.
    mTileRects.reset();
    mWidth = mHeight = mTileCount = 0;
    // The length is checked before the header is read.
    if (length < kHeaderBytes || static_cast<uint32_t>(readLE32(data)) != kMagic) return false;
    const int32_t width = readLE32(data + 4), height = readLE32(data + 8), count = readLE32(data + 12);
    // A count of 0 passes and gives an empty layout. A count above kMaxTiles is refused because
    // mTiles has only kMaxTiles slots.
    if (width <= 0 || height <= 0 || count < 0 || count > kMaxTiles) return false;
    // length - kHeaderBytes cannot wrap after the check above, and the count is already known to
    // be non-negative. Four tiles need at least 16 + 64 = 80 bytes; any extra bytes are ignored.
    if (length - kHeaderBytes < static_cast<size_t>(count) * kTileBytes) return false;
    mTileRects.reset(new TileRect[count]);
    for (int32_t i = 0; i < count; ++i) {
        const unsigned char* r = data + kHeaderBytes + i * kTileBytes;
        mTileRects[i] = {readLE32(r), readLE32(r + 4), readLE32(r + 8), readLE32(r + 12)};
    }
    // The size and count are kept only after every rect has been read.
    mWidth = width;
    mHeight = height;
    mTileCount = count;
    return true;
}

template <class LoadTile>
bool NP2Texture::loadTiles(const char* name, LoadTile loadTile) {
    // Tile i loads under tileName(name, i). A name that cannot be composed, or a tile the loader
    // returns as null, leaves a null slot that every draw method skips. The method always returns
    // true, so load fails only on the name or the layout.
    for (int i = 0; i < mTileCount; ++i) {
        char tile[kNameSize];
        mTiles[i] = tileName(name, i, tile) ? loadTile(tile) : nullptr;
    }
    return true;
}

bool NP2Texture::load(waf_archive* archive, const char* name) {
    // The previous picture is released first, so a failed load leaves the object empty.
    release();
    char layout[kNameSize];
    if (!layoutName(name, layout)) return false;
    waf_file* file = waf_open(archive, layout);
    if (file == nullptr) return false;
    const int32_t size = waf_size(file);
    // A size of 0 or below reads nothing; the empty vector then fails the length check in
    // parseLayout.
    std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    const int32_t got = size > 0 ? waf_read(file, bytes.data(), size) : 0;
    waf_close(file);
    // A short read fails the same way as a bad layout.
    if (got != size || !parseLayout(bytes.data(), bytes.size())) return false;
    GLTextureManager* textures = GLTextureManager::instance();
    // The tiles come from the same archive through the texture manager, without expansion.
    return loadTiles(name, [&](const char* tile) { return textures->LoadTextureNoExpand(archive, tile, nullptr); });
}

bool NP2Texture::load(const char* path) {
    release();
    char layout[kNameSize];
    if (!layoutName(path, layout)) return false;
    File file;
    if (!file.open(layout, "rb")) return false;
    File::FBuffer buffer;
    // A file that cannot be read is passed on as no bytes, which clears the layout and returns
    // false.
    if (!file.readFile2Buf(&buffer)) return parseLayout(nullptr, 0);
    const bool parsed = parseLayout(reinterpret_cast<const unsigned char*>(buffer.buffer),
                                    static_cast<size_t>(buffer.length));
    // The buffer is freed whether or not parsing succeeded, and always before any tile loads.
    File::releaseFileBuf(&buffer);
    if (!parsed) return false;
    GLTextureManager* textures = GLTextureManager::instance();
    return loadTiles(path, [&](const char* tile) { return textures->LoadTextureNoExpand(tile, nullptr); });
}

NP2Texture::TileCorners NP2Texture::placeTile(const RenderQuad& quad, int width, int height,
                                              const TileRect& tile) {
    // Only the top-left, top-right and bottom-left corners place the tiles.
    const Fixed x0 = Fixed::fromRaw(quad.x0), y0 = Fixed::fromRaw(quad.y0);
    // Edges run from corner 0: e1 toward corner 1, the top edge, and e2 toward corner 2, the left
    // edge. Corner 3 is never read, so a quad that is not a parallelogram is drawn as the one
    // spanned by these two edges.
    Fixed e1x = Fixed::fromRaw(quad.x1) - x0, e1y = Fixed::fromRaw(quad.y1) - y0;
    Fixed e2x = Fixed::fromRaw(quad.x2) - x0, e2y = Fixed::fromRaw(quad.y2) - y0;
    const float l1 = edgeLength(e1x, e1y), l2 = edgeLength(e2x, e2y);
    // The pixel lengths go back to 20.12 before the edges are normalised; L1 and L2 are the quad's
    // width and height.
    const Fixed L1 = Fixed::fromRaw(roundAwayInNP2Texture(l1 * 4096.0f)),
                L2 = Fixed::fromRaw(roundAwayInNP2Texture(l2 * 4096.0f));
    unitEdge(e1x, e1y, l1);
    unitEdge(e2x, e2y, l2);
    // a and c are the tile's offset and width along e1; b and d are its offset and height along
    // e2. Each is the tile's fraction of the picture times an edge length. A 200x100 quad at (10,
    // 20), a 100x50 picture and tile (50, 0, 50, 50) give a = 100, c = 100, b = 0 and d = 100.
    const Fixed W(width), H(height);
    const Fixed a = L1 * (Fixed(tile.x) / W), c = L1 * (Fixed(tile.w) / W);
    const Fixed b = L2 * (Fixed(tile.y) / H), d = L2 * (Fixed(tile.h) / H);
    TileCorners out;
    // P1 and P3 step from P0 along e2 and e1, and P2 steps from P3 along e2. In the example this
    // gives P0 (110, 20), P1 (110, 120), P2 (210, 120) and P3 (210, 20).
    out.p[0][0] = x0 + b * e2x + a * e1x;
    out.p[0][1] = y0 + b * e2y + a * e1y;
    out.p[1][0] = out.p[0][0] + d * e2x;
    out.p[1][1] = out.p[0][1] + d * e2y;
    out.p[3][0] = out.p[0][0] + c * e1x;
    out.p[3][1] = out.p[0][1] + c * e1y;
    out.p[2][0] = out.p[3][0] + d * e2x;
    out.p[2][1] = out.p[3][1] + d * e2y;
    return out;
}

void NP2Texture::drawRect(const RenderQuad& quad) const {
    if (mTileCount < 1) return;
    AnimatedModel2DRender& renderer = *AnimatedModel2DRender::instance();
    // If a frame is already open, begin changes nothing: the tiles join that frame and end(0)
    // below draws and closes it.
    renderer.begin();
    for (int i = 0; i < mTileCount; ++i) {
        if (mTiles[i] == nullptr) continue;
        // Each tile selects its own texture. Flag 1 sets neither kScrollU nor kScrollV, and the
        // scroll is zero.
        renderer.swapTexture(mTiles[i]->glName(), 1, Fixed());
        const TileCorners t = placeTile(quad, mWidth, mHeight, mTileRects[i]);
        GLfixed xy[8];
        // Corners convert from Fixed to GL 16.16 in the P0..P3 order that kTileUV follows.
        for (int k = 0; k < 4; ++k) {
            xy[2 * k] = toGLFixed(t.p[k][0]);
            xy[2 * k + 1] = toGLFixed(t.p[k][1]);
        }
        renderer.writeQuad(xy, kTileUV);
    }
    // A clamp of 0 leaves each texture's wrapping as it was.
    renderer.end(0);
}

void NP2Texture::drawRectWithDepth(const RenderQuad& quad, Fixed depth) {
    if (mTileCount < 1) return;
    // The two buffers are made on first use and kept until release. Each tile below is drawn
    // directly rather than through the batch renderer.
    if (mDepthVertexBuffer == 0) {
        glGenBuffers(1, &mDepthVertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mDepthVertexBuffer);
        // The first upload sizes the buffers; every tile uploads its own data again below.
        glBufferData(GL_ARRAY_BUFFER, sizeof mDepthVertices, mDepthVertices, GL_DYNAMIC_DRAW);
        glGenBuffers(1, &mDepthTexCoordBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mDepthTexCoordBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof mDepthTexCoords, mDepthTexCoords, GL_DYNAMIC_DRAW);
    }
    for (int i = 0; i < mTileCount; ++i) {
        if (mTiles[i] == nullptr) continue;
        const TileCorners t = placeTile(quad, mWidth, mHeight, mTileRects[i]);
        for (int k = 0; k < 4; ++k) {
            // Three values per vertex: x, y and the same depth for all four corners.
            mDepthVertices[3 * k] = toGLFixed(t.p[k][0]);
            mDepthVertices[3 * k + 1] = toGLFixed(t.p[k][1]);
            mDepthVertices[3 * k + 2] = toGLFixed(depth);
        }
        std::memcpy(mDepthTexCoords, kTileUV, sizeof mDepthTexCoords);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // A tile whose GL name is 0 is drawn with whatever texture is already bound.
        if (mTiles[i]->glName() != 0) glBindTexture(GL_TEXTURE_2D, mTiles[i]->glName());
        glBindBuffer(GL_ARRAY_BUFFER, mDepthVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof mDepthVertices, mDepthVertices, GL_DYNAMIC_DRAW);
        glVertexPointer(3, GL_FIXED, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, mDepthTexCoordBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof mDepthTexCoords, mDepthTexCoords, GL_DYNAMIC_DRAW);
        glTexCoordPointer(2, GL_FIXED, 0, nullptr);
        // The fan over P0, P1, P2, P3 covers the tile with two triangles.
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        // Unbinding the array buffer and disabling both arrays keeps later client-memory draws
        // from reading these buffers.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

void NP2Texture::draw(int x, int y) const {
    if (mTileCount < 1) return;
    AnimatedModel2DRender& renderer = *AnimatedModel2DRender::instance();
    renderer.begin();
    // Whole pixels become 16.16 through an unsigned shift, so a negative position shifts without
    // signed overflow: -1 gives 0xFFFF0000, which is -1.0.
    auto gl = [](int32_t p) { return static_cast<GLfixed>(static_cast<uint32_t>(p) << 16); };
    for (int i = 0; i < mTileCount; ++i) {
        if (mTiles[i] == nullptr) continue;
        renderer.swapTexture(mTiles[i]->glName(), 1, Fixed());
        const TileRect& r = mTileRects[i];
        const int32_t l = x + r.x, t = y + r.y;
        // The picture is drawn unscaled, with tile rects as offsets from (x, y), corners in P0..P3
        // order. At x 10, y 0, tile (0, 0, 64, 32) gives (10,0), (10,32), (74,32), (74,0).
        const GLfixed xy[8] = {gl(l), gl(t), gl(l), gl(t + r.h), gl(l + r.w), gl(t + r.h), gl(l + r.w), gl(t)};
        renderer.writeQuad(xy, kTileUV);
    }
    renderer.end(0);
}

void NP2Texture::release() {
    // Tiles go back to the manager only while it still exists. The pointers are cleared either
    // way, so a second release releases nothing.
    GLTextureManager* textures = GLTextureManager::exists() ? GLTextureManager::instance() : nullptr;
    for (GLTexture*& tile : mTiles) {
        if (tile != nullptr && textures != nullptr) textures->ReleaseTexture(tile);
        tile = nullptr;
    }
    mTileRects.reset();
    mTileCount = 0;
    // The buffers are deleted and zeroed, so drawRectWithDepth creates new ones on its next call.
    for (unsigned int* buffer : {&mDepthVertexBuffer, &mDepthTexCoordBuffer}) {
        if (*buffer != 0) glDeleteBuffers(1, buffer);
        *buffer = 0;
    }
    std::memset(mDepthVertices, 0, sizeof mDepthVertices);
    std::memset(mDepthTexCoords, 0, sizeof mDepthTexCoords);
}
