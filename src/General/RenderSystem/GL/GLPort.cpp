// The GL state port: redundant binds and client-array switches are skipped.
#include "General/RenderSystem/GL/GLPort.h"

#include <GLES/gl.h>

#include "General/Base/SysApplication.h"

namespace GLPort {

// Every record starts at zero: arrays off, and no buffer or texture bound.
GLStateBlock::GLStateBlock(int)
    : vertexArray(0), normalArray(0), texCoordArray(0), colorArray(0), vertexBuffer(0), indexBuffer(0), texture(0) {}

// All wrappers share this record. A direct GL call that bypasses them leaves it stale, and a later
// wrapper may then skip a needed call.
GLStateBlock GGLState(0);

namespace {

// Returns 1 only when a GL call was actually made.
int bindIfChanged(uint32_t& recorded, GLenum target, unsigned int buffer) {
    if (recorded == buffer) return 0;
    recorded = buffer;
    glBindBuffer(target, buffer);
    return 1;
}

int enableIfOff(uint32_t& flag, GLenum array) {
    if (flag != 0) return 0;
    glEnableClientState(array);
    flag = 1;
    return 1;
}

int disableIfOn(uint32_t& flag, GLenum array) {
    if (flag != 1) return 0;
    glDisableClientState(array);
    flag = 0;
    return 1;
}

}  // namespace

int tglBindVertexBuffer(unsigned int buffer) { return bindIfChanged(GGLState.vertexBuffer, GL_ARRAY_BUFFER, buffer); }

int tglBindIndexBuffer(unsigned int buffer) {
    return bindIfChanged(GGLState.indexBuffer, GL_ELEMENT_ARRAY_BUFFER, buffer);
}

// One record covers all targets; the target is not compared, so a bind to another target with the
// same name is skipped.
int tglBindTexture(unsigned int target, unsigned int texture) {
    if (GGLState.texture == texture) return 0;
    GGLState.texture = texture;
    glBindTexture(target, texture);
    return 1;
}

int tglEnableClientState_VertexArray() { return enableIfOff(GGLState.vertexArray, GL_VERTEX_ARRAY); }
int tglEnableClientState_NormalArray() { return enableIfOff(GGLState.normalArray, GL_NORMAL_ARRAY); }
int tglEnableClientState_TextureCoordArray() { return enableIfOff(GGLState.texCoordArray, GL_TEXTURE_COORD_ARRAY); }
int tglEnableClientState_ColorArray() { return enableIfOff(GGLState.colorArray, GL_COLOR_ARRAY); }
int tglDisableClientState_VertexArray() { return disableIfOn(GGLState.vertexArray, GL_VERTEX_ARRAY); }
int tglDisableClientState_NormalArray() { return disableIfOn(GGLState.normalArray, GL_NORMAL_ARRAY); }
int tglDisableClientState_TextureCoordArray() { return disableIfOn(GGLState.texCoordArray, GL_TEXTURE_COORD_ARRAY); }
int tglDisableClientState_ColorArray() { return disableIfOn(GGLState.colorArray, GL_COLOR_ARRAY); }

// Transforms a 16.16 fixed-point point by the upper 3x3 part of m plus the translation row m[3]; w
// is ignored. Each product is rounded by adding 0x8000 before the shift. Example: 1.0 (65536)
// times 2.0 (131072) gives 131072, which is 2.0.
void tglVector3TransformCoord_4x4(int* out, const int* v, const int m[4][4]) {
    for (int j = 0; j < 3; ++j) {
        // Summing in uint32_t makes overflow wrap in a defined way.
        uint32_t sum = static_cast<uint32_t>(m[3][j]);
        for (int i = 0; i < 3; ++i) {
            int64_t product = (int64_t(v[i]) * m[i][j] + 0x8000) >> 16;
            sum += static_cast<uint32_t>(product);
        }
        out[j] = static_cast<int>(sum);
    }
}

void tglSwapBuffers() {
    // Does nothing when there is no application.
    if (sys::IApplication* app = sys::application()) app->swapBuffers();
}

}  // namespace GLPort
