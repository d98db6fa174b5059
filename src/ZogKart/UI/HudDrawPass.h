// HudDrawPass: the GL state a race display draws its pictures and texts in,
// for the length of one render: face culling and the depth test off,
// blending by source alpha. When the pass ends the current colour and the
// client arrays are given back as they were found (the next frame's 3D
// drawing must find them as it left them) and culling and the depth test are
// on again.
#pragma once
#include "ZogKart/UI/HudClientArrays.h"

class HudDrawPass {
public:
    HudDrawPass();
    ~HudDrawPass();
    HudDrawPass(const HudDrawPass&) = delete;
    HudDrawPass& operator=(const HudDrawPass&) = delete;

private:
    float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    HudClientArrays mArrays;
};
