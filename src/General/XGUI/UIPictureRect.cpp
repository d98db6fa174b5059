// The size of a control picture as its source rectangle.
#include "General/XGUI/UIPictureRect.h"

#include "General/RenderSystem/Draw2D/NP2Texture.h"
#include "General/RenderSystem/GL/GLTexture.h"

namespace XGUI {

UIRect UIPictureRect(const UIImageData& picture) {
    const NP2Texture* tiled = picture.tiled();
    // A tiled picture takes its size from its tiled texture; a tiled picture without one falls
    // through and gets the empty rectangle below.
    if (picture.kind() == UI_IMAGE_TILED && tiled != nullptr)
        return UIRect{0, 0, static_cast<int32_t>(tiled->width()), static_cast<int32_t>(tiled->height())};
    const GLTexture* texture = picture.texture();
    // Any other kind, or a texture picture with no texture, gives the all-zero rectangle.
    if (picture.kind() != UI_IMAGE_TEXTURE || texture == nullptr) return UIRect{};
    return UIRect{0, 0, static_cast<int32_t>(texture->width()), static_cast<int32_t>(texture->height())};
}

}  // namespace XGUI
