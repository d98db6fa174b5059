// Value types shared by the GUI toolkit and its users: rectangles, points,
// the drawn quad of a control, control ids, control states and directions.
#pragma once
#include <cstdint>

#include "General/RenderSystem/Draw2D/RenderQuad.h"

namespace XGUI {

struct UIRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const UIRect&) const = default;
};

// The rectangle moved by (dx, dy).
inline UIRect UIRectMoved(const UIRect& r, int32_t dx, int32_t dy) {
    return UIRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

struct UIPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const UIPoint&) const = default;
};

// A control's drawn quad (corners and opacity), shared with the render
// system's picture drawing.
using UIRenderObject = ::RenderQuad;

// (-1, -1) names no control; parent -1 a top-level control by its index,
// otherwise the index of a Grid and the child's index in it.
struct GUIControlID {
    int32_t parentId = -1;
    int32_t subId = -1;
    bool operator==(const GUIControlID&) const = default;
};

enum UI_CONTROL_STATE : int32_t {
    UI_STATE_NORMAL = 0,
    UI_STATE_DISABLED = 1,
    UI_STATE_HIDDEN = 2,
    UI_STATE_FOCUS = 3,
    UI_STATE_PRESSED = 4,
};

enum UI_NAVIGATION_DIR : int32_t {
    UI_NAV_UP = 0,
    UI_NAV_DOWN = 1,
    UI_NAV_LEFT = 2,
    UI_NAV_RIGHT = 3,
};

// Control type codes.
enum UI_CONTROL_TYPE : int32_t {
    UI_TYPE_CONTROL = 0,
    UI_TYPE_BUTTON = 1,
    UI_TYPE_IMAGE = 2,
    UI_TYPE_STATIC = 3,
    UI_TYPE_IMAGE_BUTTON = 4,
    UI_TYPE_CONTAINER = 5,
};

}  // namespace XGUI
