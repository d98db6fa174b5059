// The screen drawing's client arrays, forced.
#include "ZogKart/GameObjects/PowerUp/ScreenArrays.h"

#include <GLES/gl.h>

#include "General/RenderSystem/GL/GLPort.h"

namespace ScreenArrays {

namespace {

// The GL call is made whatever the record says, then the record is set to 1 or 0.
void force(GLenum array, bool on, uint32_t& record) {
    if (on) glEnableClientState(array);
    else glDisableClientState(array);
    record = on ? 1 : 0;
}

}  // namespace

void set(bool vertex, bool texCoord, bool color, bool normal) {
    GLPort::GLStateBlock& s = GLPort::GGLState;
    // With no array buffer bound, the pointers that follow read client memory; the record is
    // zeroed to match.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    s.vertexBuffer = 0;
    force(GL_VERTEX_ARRAY, vertex, s.vertexArray);
    force(GL_TEXTURE_COORD_ARRAY, texCoord, s.texCoordArray);
    force(GL_COLOR_ARRAY, color, s.colorArray);
    force(GL_NORMAL_ARRAY, normal, s.normalArray);
}

}  // namespace ScreenArrays
