// The record handed to every input handler: one key or touch event of a frame.
#pragma once
#include <cstdint>

enum EInputMessageType : int32_t {
    IMT_NONE = 0,
    IMT_KEY_DOWN = 1,      // a key went down this frame
    IMT_KEY_UP = 2,        // a key went up this frame
    IMT_KEY_HOLD = 3,      // a key is held (down, not newly)
    IMT_TOUCH_DOWN = 4,    // the pointer touched down this frame
    IMT_TOUCH_UP = 5,      // the pointer was lifted this frame
    IMT_TOUCH_DRAG = 6,    // touching in this and the last frame, moved
    IMT_LATCHED = 7,       // latched pair of the input manager
};

struct InputMessage {
    EInputMessageType type;
    uint32_t keys;  // key bit, or the whole button mask for touch messages
    int16_t x;
    int16_t y;
};

static_assert(sizeof(InputMessage) == 12, "type, keys and two 16-bit coordinates");
