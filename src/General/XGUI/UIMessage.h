// The GUI's own input message: kind, touch point and key code.
#pragma once
#include <cstdint>

namespace XGUI {

enum EUIMessageKind : int32_t {
    UIMSG_NONE = 0,  // the input is not a GUI message
    UIMSG_KEY_DOWN = 1,
    UIMSG_KEY_UP = 2,
    UIMSG_TOUCH_DOWN = 3,
    UIMSG_TOUCH_UP = 4,
    UIMSG_TOUCH_DOWN_AGAIN = 5,  // controls treat it as a touch down
    UIMSG_DRAG = 9,
};

struct UIMessage {
    int32_t kind;
    int32_t x;
    int32_t y;
    int32_t key;
};

}  // namespace XGUI
