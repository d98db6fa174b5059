// Saving and restoring the GL states that drawing code changes for a while.
// The colour travels as 20.12 and so loses its four lowest 16.16 bits.
#include "General/RenderSystem/GL/RenderStateStack.h"

#include <GLES/gl.h>

#include <cstdint>

#include "General/Math/GLFixed.h"

RenderStateStack::RenderStateStack() {
    GLfixed mode = 0;
    glGetTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    mTexEnvMode = mode;
    GLfixed color[4] = {};
    glGetFixedv(GL_CURRENT_COLOR, color);
    // GL's 16.16 value is shifted to 20.12, so 1.0 (0x10000) is stored as 0x1000.
    for (int i = 0; i < 4; ++i) mColor[i] = Fixed::fromRaw(color[i] >> 4);
    mBlend = glIsEnabled(GL_BLEND) ? 1 : 0;
    // The blend factors are read only while blending is on. Otherwise they stay 0 and are never
    // applied.
    if (mBlend != 0) {
        glGetIntegerv(GL_BLEND_DST, &mBlendDst);
        glGetIntegerv(GL_BLEND_SRC, &mBlendSrc);
    }
    mTexture2D = glIsEnabled(GL_TEXTURE_2D) ? 1 : 0;
    mDepthTest = glIsEnabled(GL_DEPTH_TEST) ? 1 : 0;
}

namespace {

void setEnabled(GLenum cap, int on) {
    if (on != 0)
        glEnable(cap);
    else
        glDisable(cap);
}

}  // namespace

RenderStateStack::~RenderStateStack() {
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mTexEnvMode);
    glColor4x(toGLFixed(mColor[0]), toGLFixed(mColor[1]), toGLFixed(mColor[2]), toGLFixed(mColor[3]));
    // The blend function is set again only when blending was on at construction.
    if (mBlend != 0) {
        glEnable(GL_BLEND);
        glBlendFunc(mBlendSrc, mBlendDst);
    } else {
        glDisable(GL_BLEND);
    }
    setEnabled(GL_TEXTURE_2D, mTexture2D);
    setEnabled(GL_DEPTH_TEST, mDepthTest);
}
