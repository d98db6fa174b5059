// Saving and handing back the client arrays around the display's drawing.
#include "ZogKart/UI/HudClientArrays.h"

#include <GLES/gl.h>

#include <cstdint>

#include "General/RenderSystem/GL/GLPort.h"

namespace {

// GL and the GL port's cached record are set together, so the port's record never disagrees with
// GL for these arrays; the record holds 1 or 0.
void setClientArray(GLenum array, bool on, uint32_t& record) {
    if (on) glEnableClientState(array);
    else glDisableClientState(array);
    record = on ? 1u : 0u;
}

}  // namespace

void HudClientArrays::save() {
    // Each array is queried from GL itself, not from the port's record.
    mColor = glIsEnabled(GL_COLOR_ARRAY) != GL_FALSE;
    mNormal = glIsEnabled(GL_NORMAL_ARRAY) != GL_FALSE;
    mVertex = glIsEnabled(GL_VERTEX_ARRAY) != GL_FALSE;
    mTexCoord = glIsEnabled(GL_TEXTURE_COORD_ARRAY) != GL_FALSE;
}

void HudClientArrays::restore() const {
    setClientArray(GL_COLOR_ARRAY, mColor, GLPort::GGLState.colorArray);
    setClientArray(GL_NORMAL_ARRAY, mNormal, GLPort::GGLState.normalArray);
    setClientArray(GL_VERTEX_ARRAY, mVertex, GLPort::GGLState.vertexArray);
    setClientArray(GL_TEXTURE_COORD_ARRAY, mTexCoord, GLPort::GGLState.texCoordArray);
}
