// Glue between the game's input messages and GUI pages: the kind and key
// tables, the conversion into a GUI message and its delivery to a page.
#pragma once
#include <cstdint>

#include "General/BaseFramework/InputMessage.h"
#include "General/Math/Fixed.h"
#include "General/XGUI/UIMessage.h"

namespace XGUI {

class UIDialog;

// The GUI key code of an input key field: the single keys 1, 2, 16, 32, 64,
// 128, 256, 512 and 1024 keep their value, 4 and 8 swap (the GUI's left is
// 4, right 8), anything else (0, other values, several bits) becomes 0.
int32_t ConvertUIKeyCode(uint32_t key);
// The GUI kind of an input message type; 0 for the types a page never gets
// (held keys, latched pairs, unknown types).
int32_t ConvertUIMsgType(EInputMessageType type);
// Fills out from in; false (kind 0) for a type a page never gets.
bool UIInputMessageConvert(UIMessage& out, const InputMessage& in);
// Hands the message to the page as a GUI message; 0 for no page or a
// dropped type, otherwise the page's answer.
int UICallMsgProc(UIDialog* page, const InputMessage& msg);

// Input capture and window stand-ins of the toolkit: no capture, no window.
int UISetCapture(void* window);
int UIReleaseCapture();
void* UIGetHWND();
// The last frame's length in 20.12 seconds (the application's step, rounded
// half away from zero); 0 without an application.
Fixed UIGetTime();

// The toolkit's empty system-layer object, made on the first UIGetTime.
class SystemLayer {
public:
    static constexpr bool kMadeOnFirstUse = true;
};

}  // namespace XGUI
