// UIRenderObject: the GUI's record of where a control is drawn: its four
// corners in Fixed screen coordinates (top-left, top-right, bottom-left,
// bottom-right) and its alpha (4096 opaque).
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

struct UIRenderObject {
    Math3D::vec2 topLeft;
    Math3D::vec2 topRight;
    Math3D::vec2 bottomLeft;
    Math3D::vec2 bottomRight;
    Fixed alpha = Fixed::fromRaw(4096);
};
