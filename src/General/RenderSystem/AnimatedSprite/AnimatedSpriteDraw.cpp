// The cells of a sprite image go into the batch renderer's batches, one per
// page texture, with texture coordinates from the page's inverse size.
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDraw.h"

#include "General/Math/GLFixed.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTexture.h"

namespace sprite2d {

namespace {

// Side of one cell in screen pixels and also in page texels, since both the positions and the
// texture coordinates below step by cell index times 16.
constexpr int kCell = 16;

// Whole pixels to 16.16 GLfixed by shifting the value 16 bits left (5 gives 327680); the shift is
// done on the unsigned form so that negative pixels shift as well.
GLfixed pixelsToGL(int p) { return static_cast<GLfixed>(static_cast<uint32_t>(p) << 16); }

void writeCell(AnimatedModel2DRender& renderer, const SpriteCell& cell, const GLTexture& page, bool mirrored, int px,
               int py, int halfW, int halfH) {
    // Selects this cell's page texture before the quad is written, so each cell lands in the batch
    // of its own page.
    renderer.swapTexture(page.glName(), 1, Fixed());
    const int column = cell.sourceColumn(), row = cell.sourceRow;
    // Texture coordinates are the cell's texel edges times the page's inverse size; column 2 on a
    // 256-wide page gives u from 32/256 = 0.125 to 48/256 = 0.1875.
    GLfixed u0 = toGLFixed(Fixed(column * kCell) * page.inverseWidth());
    GLfixed u1 = toGLFixed(Fixed((column + 1) * kCell) * page.inverseWidth());
    const GLfixed v0 = toGLFixed(Fixed(row * kCell) * page.inverseHeight());
    const GLfixed v1 = toGLFixed(Fixed((row + 1) * kCell) * page.inverseHeight());
    // The sprite's left edge is px - halfW, and each destination column moves the cell 16 pixels
    // right; px 100, halfW 24 and column 0 give x = 76.
    int x = px - halfW + kCell * cell.destColumn;
    if (mirrored) {
        // Mirroring places the cell about px, counting columns leftward from the right edge px +
        // halfW (the same cell then covers 108 to 124), and swaps u0 and u1 so the texels are
        // flipped inside the cell.
        x = px + halfW - kCell * cell.destColumn - kCell;
        const GLfixed u = u0;
        u0 = u1;
        u1 = u;
    }
    const int y = py - halfH + kCell * cell.destRow;
    const GLfixed l = pixelsToGL(x), t = pixelsToGL(y), r = pixelsToGL(x + kCell), b = pixelsToGL(y + kCell);
    // Corners go left-top, left-bottom, right-bottom, right-top, and uv follows the same order so
    // each vertex gets its own texel corner.
    const GLfixed xy[AnimatedModel2DRender::kQuadValues] = {l, t, l, b, r, b, r, t};
    const GLfixed uv[AnimatedModel2DRender::kQuadValues] = {u0, v0, u0, v1, u1, v1, u1, v0};
    renderer.writeQuad(xy, uv);
}

}  // namespace

void display(const AnimatedSpriteData& data, int index, bool mirrored, Fixed x, Fixed y, eImageLayerDefine layer,
             int clamp) {
    const SpriteInfo* info = data.GetSpriteInfo(layer, index);
    if (info == nullptr) return;
    // x and y are 20.12, so a shift by 12 keeps the whole pixels; raw 409600 gives 100.
    const int px = x.raw() >> 12, py = y.raw() >> 12;
    // Halves by shift: an odd width of 33 gives 16.
    const int halfW = info->width >> 1, halfH = info->height >> 1;
    AnimatedModel2DRender& renderer = *AnimatedModel2DRender::instance();
    // A batch the caller has already opened is kept, so cells of several sprites can share it
    // until end.
    if (!renderer.isOpen()) renderer.begin();
    for (int c = 0; c < info->cellCount; ++c) {
        const SpriteCell& cell = info->cells[c];
        const GLTexture* page = data.GetLayerTexture(layer, cell.page());
        if (page == nullptr) continue;
        writeCell(renderer, cell, *page, mirrored, px, py, halfW, halfH);
    }
    // The flush happens even when every page was missing and no quad was written.
    renderer.end(clamp);
}

bool renderRect(const AnimatedSpriteData& data, int index, bool mirrored, Fixed x, Fixed y, int offX, int offY,
                Math3D::aabb2& r) {
    const SpriteInfo* info = data.GetSpriteInfo(IMAGE_LAYER_0, index);
    if (info == nullptr) return false;
    // The sums below are in raw 20.12 units: a pixel is 4096 and a 16-pixel cell is 65536.
    const int32_t halfW = info->width >> 1, halfH = info->height >> 1;
    int32_t minX;
    // Unmirrored, the left edge is x + offX - halfW plus minColumn cells; x 100 px (409600), offX
    // 0, minColumn 1, halfW 24 give 409600 + 65536 - 98304 = 376832, that is 92 px.
    if (!mirrored)
        minX = x.raw() + offX * 4096 + info->minColumn * 65536 - halfW * 4096;
    else
        minX = x.raw() - offX * 4096 + halfW * 4096 - 65536 - info->maxColumn * 65536;
    const int32_t minY = y.raw() + offY * 4096 + info->minRow * 65536 - halfH * 4096;
    r.min = Math3D::vec2(Fixed::fromRaw(minX), Fixed::fromRaw(minY));
    // The size covers the used columns and rows only: columns 1 to 2 give a width of 2 cells, that
    // is 32 px.
    r.max = Math3D::vec2(Fixed::fromRaw(minX + (info->maxColumn - info->minColumn + 1) * 65536),
                         Fixed::fromRaw(minY + (info->maxRow - info->minRow + 1) * 65536));
    return true;
}

}  // namespace sprite2d
