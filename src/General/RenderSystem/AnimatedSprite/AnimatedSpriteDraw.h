// Drawing one sprite image of a sprite layer as 16 x 16 cells through the 2D
// batch renderer, and the screen rectangle those cells cover; shared by the
// animated 2D sprite and its lighter twin.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DBox.h"
#include "General/Math/Math3DVector.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteData.h"

namespace sprite2d {

// Draws sprite image index of the layer centred on (x, y) (20.12 screen
// pixels), mirrored about x when asked, one batch per page texture, then
// flushes with the clamp given. Cells on a page that did not load are left
// out. No such image draws nothing.
void display(const AnimatedSpriteData& data, int index, bool mirrored, Fixed x, Fixed y, eImageLayerDefine layer,
             int clamp);

// The rectangle covered by the cells of sprite image index of layer 0 drawn
// at (x, y) with the key frame's offsets; false when there is no such image.
bool renderRect(const AnimatedSpriteData& data, int index, bool mirrored, Fixed x, Fixed y, int offX, int offY,
                Math3D::aabb2& r);

// Where a sprite placed at pos is drawn: moved by its depth times ratio when
// the depth offset is on.
inline Math3D::vec2 placed(const Math3D::vec3& pos, const Math3D::vec2& ratio, int zOffsetEnabled) {
    if (zOffsetEnabled == 0) return Math3D::vec2(pos.x, pos.y);
    return Math3D::vec2(pos.x + pos.z * ratio.x, pos.y + pos.z * ratio.y);
}

}  // namespace sprite2d
