// Renderer: the engine's screen-setup and debug-drawing interface; on this
// device every call does nothing (the track's lane debugging calls the line
// forms).
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"

class SubOAM {
public:
    static void setup(int) {}
};

class Renderer {
public:
    static void setupMainScreen16And3D() {}
    static void setupSubScreen16() {}
    static void G3_drawBox(fx32, fx32, fx32, int) {}
    static void G3_drawBoxEx(const VecFx32&, const VecFx32&, unsigned short, int) {}
    static void G3_drawLine(const VecFx32&, const VecFx32&, fx32, unsigned short) {}
    static void G3_drawLine(const VecFx32&, const VecFx32&, unsigned short) {}
    static void setBackColorSub(unsigned char, unsigned char, unsigned char) {}
    static void setBackColor(unsigned char, unsigned char, unsigned char) {}
};
