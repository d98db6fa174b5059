// Colours of a control by state (packed: red in the low byte, alpha in the
// high byte) with the one in use for drawing, and the text alignments.
#pragma once
#include <cstdint>

#include "General/Math/Fixed.h"
#include "General/XGUI/UITypes.h"

namespace XGUI {

enum DrawTextFormat : int32_t {
    E_LEFT = 0,
    E_RIGHT = 1,
    E_CENTER = 4,
};

struct UIBlendColor {
    uint32_t normal = 0xFFFFFFFF;
    uint32_t disabled = 0xFFFFFFFF;
    uint32_t hidden = 0;
    uint32_t focus = 0xFFFFFFFF;
    uint32_t pressed = 0xFFFFFFFF;
    uint32_t current = 0;

    void SetColor(uint32_t n, uint32_t d, uint32_t f, uint32_t p) {
        normal = n;
        disabled = d;
        focus = f;
        pressed = p;
    }
    // The colour of the state becomes the current one.
    void Blend(UI_CONTROL_STATE state, Fixed, Fixed) { SetCorrentColor(state); }
    void SetCorrentColor(UI_CONTROL_STATE state) {
        switch (state) {
            case UI_STATE_NORMAL: current = normal; break;
            case UI_STATE_DISABLED: current = disabled; break;
            case UI_STATE_HIDDEN: current = hidden; break;
            case UI_STATE_FOCUS: current = focus; break;
            case UI_STATE_PRESSED: current = pressed; break;
        }
    }
    void Init(uint32_t a, uint32_t b, uint32_t c) {
        normal = focus = pressed = a;
        disabled = b;
        hidden = current = c;
    }
};

}  // namespace XGUI
