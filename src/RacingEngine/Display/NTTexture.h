// NTTexture: the race texture manager's texture object as the display-list
// renderer sees it: the uploaded texture and its current scroll offsets.
#pragma once
#include "General/Math/Fixed.h"
#include "General/RenderSystem/GLTexture.h"

struct NTTexture {
    // The uploaded texture (owned by the texture manager); null when none.
    GLTexture* glTexture = nullptr;
    // Scroll offsets along u and v in texture-coordinate units; 0 when the
    // texture does not scroll.
    Fixed uOffset;
    Fixed vOffset;

    unsigned int glName() const { return glTexture != nullptr ? glTexture->glName() : 0; }
};
