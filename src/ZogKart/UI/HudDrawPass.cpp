// The race displays' drawing state for one render, and its end.
#include "ZogKart/UI/HudDrawPass.h"

#include <GLES/gl.h>

HudDrawPass::HudDrawPass() {
    glGetFloatv(GL_CURRENT_COLOR, mColor);
    mArrays.save();
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
}

HudDrawPass::~HudDrawPass() {
    glColor4f(mColor[0], mColor[1], mColor[2], mColor[3]);
    mArrays.restore();
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}
