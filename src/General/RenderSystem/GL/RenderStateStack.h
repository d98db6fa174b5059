// RenderStateStack: a scope object that records the texture environment
// mode, blending, 2D texturing, the current colour and depth testing when it
// is made and puts them back when it goes. Nested scopes restore in reverse
// order, each to what it saw.
#pragma once
#include "General/Math/Fixed.h"

class RenderStateStack {
public:
    RenderStateStack();
    ~RenderStateStack();
    RenderStateStack(const RenderStateStack&) = delete;
    RenderStateStack& operator=(const RenderStateStack&) = delete;

private:
    int mTexEnvMode = 0;
    int mBlend = 0;
    int mBlendDst = 0;
    int mBlendSrc = 0;
    int mTexture2D = 0;
    Fixed mColor[4];
    int mDepthTest = 0;
};
