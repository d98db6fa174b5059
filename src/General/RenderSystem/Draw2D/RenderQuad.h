// RenderQuad: the quad a GUI picture is drawn into, in 20.12 screen
// coordinates: corner 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right,
// then its opacity (20.12, 0 to 1.0). The GUI knows it as XGUI::UIRenderObject.
#pragma once
#include <cstdint>

struct RenderQuad {
    int32_t x0 = 0, y0 = 0;
    int32_t x1 = 0, y1 = 0;
    int32_t x2 = 0, y2 = 0;
    int32_t x3 = 0, y3 = 0;
    int32_t opacity = 0;
    bool operator==(const RenderQuad&) const = default;
};
