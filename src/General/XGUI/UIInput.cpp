// Conversion of input messages into GUI messages and their delivery.
#include "General/XGUI/UIInput.h"

#include <cstdint>

#include "General/Base/Singleton.h"
#include "General/Base/Sys.h"
#include "General/XGUI/UIDialog.h"

namespace XGUI {

int32_t ConvertUIKeyCode(uint32_t key) {
    switch (key) {
        // Single keys keep their bit as they are.
        case 0x1: case 0x2: case 0x10: case 0x20: case 0x40: case 0x80: case 0x100: case 0x200: case 0x400:
            return static_cast<int32_t>(key);
        // Left and right trade bits between the input and the GUI codes.
        case 0x4:
            return 0x8;
        case 0x8:
            return 0x4;
        default:
            return 0;
    }
}

int32_t ConvertUIMsgType(EInputMessageType type) {
    switch (type) {
        case IMT_KEY_DOWN: return UIMSG_KEY_DOWN;
        case IMT_KEY_UP: return UIMSG_KEY_UP;
        case IMT_TOUCH_DOWN: return UIMSG_TOUCH_DOWN;
        case IMT_TOUCH_UP: return UIMSG_TOUCH_UP;
        case IMT_TOUCH_DRAG: return UIMSG_DRAG;
        default: return UIMSG_NONE;
    }
}

bool UIInputMessageConvert(UIMessage& out, const InputMessage& in) {
    out.kind = ConvertUIMsgType(in.type);
    // An unmapped type is dropped before any coordinates are copied.
    if (out.kind == UIMSG_NONE) return false;
    out.x = in.x;
    out.y = in.y;
    out.key = ConvertUIKeyCode(in.keys);
    return true;
}

int UICallMsgProc(UIDialog* page, const InputMessage& msg) {
    if (page == nullptr) return 0;
    UIMessage uiMsg;
    if (!UIInputMessageConvert(uiMsg, msg)) return 0;
    return page->MsgProc(uiMsg);
}

// Capture is never taken (0), and its release reports 1.
int UISetCapture(void*) { return 0; }

int UIReleaseCapture() { return 1; }

void* UIGetHWND() { return nullptr; }

Fixed UIGetTime() {
    // The system layer is made before the elapsed time is read.
    Singleton<SystemLayer, Tag_Singleton_Manual>::instance();
    const float step = sys::getElapsedTime();
    // 4096 is 1.0 in 20.12.
    const float scaled = step * 4096.0f;
    // Steps beyond the 20.12 range saturate where the plain conversion would wrap.
    if (scaled >= 2147483520.0f) return Fixed::fromRaw(INT32_MAX);
    if (scaled <= -2147483520.0f) return Fixed::fromRaw(INT32_MIN);
    return Fixed(step);
}

}  // namespace XGUI
