// A 3D scene frame's common start.
#include "General/RenderSystem/GL/SceneFrame.h"

#include <GLES/gl.h>

#include "General/RenderSystem/GL/GLPort.h"

void BeginSceneFrame() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthx(1 << 16);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Straight to GL, whatever the record says, and the record follows.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    GLPort::GGLState.colorArray = 0;
    GLPort::GGLState.normalArray = 0;
    GLPort::GGLState.texCoordArray = 0;
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}
