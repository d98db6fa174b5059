// A benchmark's headless 320 x 240 GL ES context drawing in screen pixels:
// x right, y down, z within plus or minus depth, the identity model-view,
// and the GL state port's record cleared to match.
#pragma once
#include <GLES/gl.h>

#include "General/RenderSystem/GL/GLPort.h"
#include "Platform/OpenGLConfig.h"

namespace qzk_bench {

struct OrthoContext {
    VeskOpenGLConfig config{4, 12};
    explicit OrthoContext(int depth) {
        glViewport(0, 0, 320, 240);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, 320 << 16, 240 << 16, 0, -(depth << 16), depth << 16);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
};

}  // namespace qzk_bench
