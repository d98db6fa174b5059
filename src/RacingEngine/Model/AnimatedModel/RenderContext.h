// RenderContext: the drawing values an owner hands to a figure's render:
// three unsigned 16-bit values, the second the ambient colour in 5:5:5
// form. Figures are drawn through the matrix palette and do not read them.
#pragma once
#include <cstdint>

struct RenderContext {
    uint16_t mValues[3] = {0, 0, 0};
};
