// Drawing pictures and texts of GUI controls.
#include "General/XGUI/UIDrawing.h"

#include <GLES/gl.h>

#include "General/Math/FxArith.h"
#include "General/Math/GLFixed.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Draw2D/NP2Texture.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTexture.h"

namespace XGUI {

namespace {

// Byte i, with 0 the lowest. For 0xFF336699, i = 0 gives 0x99 and i = 3 gives 0xFF. The callers
// read bytes 0 to 3 as red, green, blue and alpha.
uint8_t byteOf(uint32_t colour, int i) { return static_cast<uint8_t>(colour >> (8 * i)); }

// Reset after drawing so that later drawing is not tinted or faded by this colour.
void opaqueWhite() { glColor4ub(255, 255, 255, 255); }

// a / b in 20.12, truncated: (a << 24) / (b << 12).
GLfixed ratio(int32_t a, uint32_t b) {
    // A zero size gives 0 instead of dividing. Otherwise, for a = 64 and b = 256, (64 << 24) /
    // (256 << 12) = 1024, which is 0.25 with 12 fraction bits.
    if (b == 0) return 0;
    return static_cast<GLfixed>((static_cast<int64_t>(a) << 24) / (static_cast<int64_t>(b) << 12));
}

// True only for a non-null tiled picture.
bool isTiled(const UIImageData* picture) { return picture != nullptr && picture->kind() == UI_IMAGE_TILED; }

// The cover's opaque pixels into the cleared depth buffer at depth 0.5; no
// colour is written.
void markCover(NP2Texture* cover, const UIRenderObject& quad) {
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glClearDepthx(1 << 16);
    // The depth buffer is cleared to 1.0, so the only marks present are this cover's.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthRangex(0, 1 << 16);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    // GL_ZERO, GL_ONE leaves the colour buffer as it was, so only depth is written.
    glBlendFunc(GL_ZERO, GL_ONE);
    glEnable(GL_ALPHA_TEST);
    // Cover pixels under 0.1 alpha fail the alpha test and write no depth, so transparent parts
    // stay unmarked.
    glAlphaFunc(GL_GEQUAL, 0.1f);
    cover->drawRectWithDepth(quad, Fixed::fromRaw(2048));
}

// The quad as a fan at depth 0.3, light green at the top to darker green at
// the bottom; it fails the depth test where the cover is marked.
void drawGradient(const UIRenderObject& quad) {
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLfixed z = 1229 << 4;  // 0.3
    // The vertex order x0, x2, x3, x1 of a UIBoxQuad is top-left, bottom-left, bottom-right,
    // top-right, so the fan goes round the quad's edge.
    const GLfixed xyz[12] = {toGLFixed(quad.x0), toGLFixed(quad.y0), z, toGLFixed(quad.x2), toGLFixed(quad.y2), z,
                             toGLFixed(quad.x3), toGLFixed(quad.y3), z, toGLFixed(quad.x1), toGLFixed(quad.y1), z};
    // One RGBA entry per vertex in the same order: the first and last entries are the two top
    // corners.
    static const GLubyte kColours[16] = {150, 202, 66, 255, 95, 184, 71, 255, 95, 184, 71, 255, 150, 202, 66, 255};
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, xyz);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, kColours);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Only the colour array is disabled again; the vertex array stays enabled.
    glDisableClientState(GL_COLOR_ARRAY);
}

}  // namespace

// A null rect gives a default UIRect. The colour goes to slots 0, 3 and 4, slot 1 gets 0xFF808080,
// and slots 2 and 5 are cleared.
void UIElement::SetTexture(unsigned texture, const UIRect* rect, unsigned colour) {
    textureId = texture;
    source = rect != nullptr ? *rect : UIRect{};
    textureColor[0] = textureColor[3] = textureColor[4] = colour;
    textureColor[1] = 0xFF808080;
    textureColor[2] = textureColor[5] = 0;
}

void UIElement::SetFont(unsigned font, unsigned colour, unsigned long flags) {
    fontId = font;
    fontFlags = static_cast<uint32_t>(flags);
    fontColor[0] = fontColor[1] = fontColor[3] = fontColor[4] = colour;
    fontColor[2] = fontColor[5] = 0;
}

// Corners are in 20.12: x0, y0 top-left, x1, y1 top-right, x2, y2 bottom-left, x3, y3
// bottom-right. For example, left 10 becomes 40960.
UIRenderObject UIBoxQuad(const UIRect& box, int32_t opacity) {
    const int32_t l = fxa::shl32(box.left, 12), t = fxa::shl32(box.top, 12);
    const int32_t r = fxa::shl32(box.right, 12), b = fxa::shl32(box.bottom, 12);
    return UIRenderObject{l, t, r, t, l, b, r, b, opacity};
}

// GL post-multiplies, so vertices are moved by -p, rotated, scaled and moved back. Rotation and
// scale therefore happen about (px, py), not about the origin.
void UITransformAbout(int32_t px, int32_t py, const UIAnimationFrame& frame) {
    glTranslatex(toGLFixed(px), toGLFixed(py), 0);
    glScalex(toGLFixed(frame.scaleX.raw()), toGLFixed(frame.scaleY.raw()), 1 << 16);
    glRotatex(toGLFixed(frame.angle.raw()), 0, 0, 1 << 16);
    glTranslatex(-toGLFixed(px), -toGLFixed(py), 0);
}

// Kinds other than texture and tiled draw nothing. The result is 0 in every case; DrawTexture's
// result is not passed on.
int UIDrawImage(const UIImageData* picture, const UIRenderObject& quad, unsigned tint) {
    if (picture == nullptr) return 0;
    if (picture->kind() == UI_IMAGE_TEXTURE) DrawTexture(picture->texture(), quad, &picture->source, tint);
    if (picture->kind() == UI_IMAGE_TILED) DrawTexture(picture->tiled(), quad, tint);
    return 0;
}

int DrawTexture(const GLTexture* texture, const UIRenderObject& quad, const UIRect* source, unsigned tint) {
    // -2 for a null texture, before any GL state is touched.
    if (texture == nullptr) return -2;
    // Opacity times 255 * 4096, shifted right by 24: opacity 4096 gives alpha 255 and 2048 gives
    // 127.
    const int64_t alpha = (static_cast<int64_t>(quad.opacity) * 1044480 + 2048) >> 24;
    glColor4ub(byteOf(tint, 0), byteOf(tint, 1), byteOf(tint, 2), static_cast<GLubyte>(alpha));
    // Without a source rect the whole texture is used, 0 to 4096, which is 1.0 with 12 fraction
    // bits.
    GLfixed s0 = 0, t0 = 0, s1 = 1 << 12, t1 = 1 << 12;
    if (source != nullptr) {
        // Source pixels are divided by the texture size: left 64 of width 256 gives 1024.
        s0 = ratio(source->left, texture->width());
        t0 = ratio(source->top, texture->height());
        s1 = ratio(source->right, texture->width());
        t1 = ratio(source->bottom, texture->height());
    }
    const GLfixed xy[8] = {toGLFixed(quad.x0), toGLFixed(quad.y0), toGLFixed(quad.x2), toGLFixed(quad.y2),
                           toGLFixed(quad.x3), toGLFixed(quad.y3), toGLFixed(quad.x1), toGLFixed(quad.y1)};
    // These pair with the xy corners: top-left (s0, t0), bottom-left (s0, t1), bottom-right (s1,
    // t1), top-right (s1, t0).
    const GLfixed uv[8] = {toGLFixed(s0), toGLFixed(t0), toGLFixed(s0), toGLFixed(t1),
                           toGLFixed(s1), toGLFixed(t1), toGLFixed(s1), toGLFixed(t0)};
    AnimatedModel2DRender* batch = AnimatedModel2DRender::instance();
    batch->begin();
    batch->swapTexture(texture->glName(), 1, 0);
    batch->writeQuad(xy, uv);
    batch->end(1);
    opaqueWhite();
    return 0;
}

// The tint is ignored; the picture is drawn in opaque white.
int DrawTexture(const NP2Texture* picture, const UIRenderObject& quad, unsigned) {
    if (picture == nullptr) return -2;
    opaqueWhite();
    picture->drawRect(quad);
    opaqueWhite();
    return 0;
}

int UIDrawImageWithMask(const UIImageData* picture, const UIImageData* cover, const UIRenderObject& quad,
                        unsigned tint) {
    glColor4x(static_cast<GLfixed>(byteOf(tint, 0) * 65536 / 255), static_cast<GLfixed>(byteOf(tint, 1) * 65536 / 255),
              static_cast<GLfixed>(byteOf(tint, 2) * 65536 / 255), toGLFixed(quad.opacity));
    // The green gradient is drawn only for a tiled cover. Any other cover kind has no effect.
    if (isTiled(cover)) {
        markCover(cover->tiled(), quad);
        drawGradient(quad);
    }
    // With depth testing off, the picture draws over the whole quad whatever the cover marked.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    opaqueWhite();
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    // A tiled picture is drawn directly, with pixels under 0.1 alpha dropped. Any other picture
    // goes through UIDrawImage, which applies the tint and opacity.
    if (isTiled(picture)) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, 0.1f);
        picture->tiled()->drawRect(quad);
    } else {
        UIDrawImage(picture, quad, tint);
    }
    // The alpha test is turned off after either branch so that it does not clip later drawing.
    glDisable(GL_ALPHA_TEST);
    return 0;
}

int UIDrawText(const char* text, const UIBlendColor& colours, DrawTextFormat format, unsigned font,
               const UIRenderObject& quad) {
    const uint32_t c = colours.current;
    // A null text or a current colour with alpha 0 draws nothing.
    if (text == nullptr || byteOf(c, 3) == 0) return 0;
    // The text alpha is scaled by quad opacity: alpha 255 gives 255 at opacity 4096 and 127 at
    // 2048.
    const int64_t alpha = (static_cast<int64_t>(byteOf(c, 3)) * 4096 * quad.opacity + 2048) >> 24;
    glColor4ub(byteOf(c, 0), byteOf(c, 1), byteOf(c, 2), static_cast<GLubyte>(alpha));
    // Box edges in pixels from the 20.12 corners; the bottom is taken from y2, the bottom-left
    // corner.
    const int left = quad.x0 >> 12, top = quad.y0 >> 12, right = quad.x1 >> 12, bottom = quad.y2 >> 12;
    const int bw = right - left;
    XFontManager* fonts = XFontManager::instance();
    const int f = static_cast<int>(font);
    const int h = fonts->getFontHeight(f);
    const int w = fonts->getStringWidth(f, text);
    int64_t y = static_cast<int64_t>(top) * 4096;
    // Text is centred vertically only when its width fits the box. With top 10, bottom 30 and font
    // height 12, y is 14; wider text starts at the top.
    if (w <= (bw < 0 ? -bw : bw)) y += (static_cast<int64_t>(bottom - top - h) * 4096) / 2;
    const int yPixels = static_cast<int>(y >> 12);
    // E_CENTER centres on both axes and E_LEFT starts at the left edge. Any other format ends the
    // text at the right edge in a box w wide.
    if (format == E_CENTER)
        fonts->drawStringCenterInBox(f, (left + right) / 2, (top + bottom) / 2, text, bw, 1);
    else if (format == E_LEFT)
        fonts->drawStringInBox(f, left, yPixels, text, bw);
    else
        fonts->drawStringInBox(f, right - w, yPixels, text, w);
    opaqueWhite();
    return 0;
}

int UIDrawText(const char* text, const UIElement& element, const UIRect& rect, int, int) {
    // The colour comes from slot 5 of fontColor. The last two arguments are not used.
    const uint32_t c = element.fontColor[5];
    if (text == nullptr || byteOf(c, 3) == 0) return 0;
    // Blending and texturing are set on and depth testing off before the font manager draws.
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glColor4ub(byteOf(c, 0), byteOf(c, 1), byteOf(c, 2), byteOf(c, 3));
    XFontManager::instance()->draw(static_cast<int>(element.fontId), text, rect.left, rect.top, rect.right,
                                   rect.bottom, element.fontFlags);
    opaqueWhite();
    return 0;
}

void CalcTextRect(const char*, UIElement*, UIRect*, int) {}

}  // namespace XGUI
