// The GUI's drawing helpers: a control's quad and a picture or a text turned
// into calls of the batch renderer and the font manager. All drawing happens
// inside the page's 320 x 240 projection with blending on.
#pragma once
#include <cstdint>

#include "General/XGUI/UIBlendColor.h"
#include "General/XGUI/UIImageData.h"
#include "General/XGUI/UITypes.h"
#include "General/XGUI/XGUIAnimation/UIAnimationFrame.h"

class GLTexture;
class NP2Texture;

namespace XGUI {

// A texture and a font with colours by state (kept for the element form of
// UIDrawText).
struct UIElement {
    uint32_t textureId = 0;
    uint32_t fontId = 0;
    uint32_t fontFlags = 0;
    UIRect source;
    uint32_t textureColor[6] = {};  // normal, disabled, hidden, focus, pressed, current
    uint32_t fontColor[6] = {};

    void SetTexture(unsigned texture, const UIRect* rect, unsigned colour);
    void SetFont(unsigned font, unsigned colour, unsigned long flags);
};

// The box (whole page pixels) as a quad in 20.12 at the opacity.
UIRenderObject UIBoxQuad(const UIRect& box, int32_t opacity);
// Multiplies the current matrix by the frame's scale and rotation about the
// pivot (20.12 page coordinates).
void UITransformAbout(int32_t px, int32_t py, const UIAnimationFrame& frame);

// Kind 1: the texture with the picture's source rectangle; kind 2: the
// tiled picture; kind 0 nothing. 0.
int UIDrawImage(const UIImageData* picture, const UIRenderObject& quad, unsigned tint);
// The texture into the quad in the tint's colour at the quad's opacity (the
// tint's alpha is not used), source in texture pixels or the whole texture;
// one batch of its own. -2 for a null texture, else 0.
int DrawTexture(const GLTexture* texture, const UIRenderObject& quad, const UIRect* source, unsigned tint);
// The whole tiled picture into the quad in opaque white: neither the tint
// nor the quad's opacity applies. -2 for a null picture, else 0.
int DrawTexture(const NP2Texture* picture, const UIRenderObject& quad, unsigned tint);
// The picture over a green gradient that shows only where the cover is
// transparent. A tiled cover marks its opaque pixels in the depth buffer
// (cleared first) and the gradient, light (150, 202, 66) at the top to
// darker (95, 184, 71) at the bottom, fills the quad except there; then a
// tiled picture is drawn untinted. Only a tiled cover marks anything: with a
// single-texture cover the depth buffer, the mask and the gradient are left
// alone. A single-texture picture is drawn as by UIDrawImage (tinted, faded).
// Ends with the depth test and the alpha test off, texturing and blending on
// (source alpha, one minus source alpha). 0.
int UIDrawImageWithMask(const UIImageData* picture, const UIImageData* cover, const UIRenderObject& quad,
                        unsigned tint);
// The text in the current colour of colours at the quad's opacity, aligned
// by format in the quad's box (a text that fits is centred vertically);
// nothing when the colour's alpha byte is 0. 0.
int UIDrawText(const char* text, const UIBlendColor& colours, DrawTextFormat format, unsigned font,
               const UIRenderObject& quad);
// The text in the element's current font colour, aligned in rect by the
// element's font flags, with blending and texturing on and depth test off.
int UIDrawText(const char* text, const UIElement& element, const UIRect& rect, int, int);
// Measuring a text's box for an element is not offered: the rectangle is
// left as it is.
void CalcTextRect(const char* text, UIElement* element, UIRect* rect, int);

}  // namespace XGUI
