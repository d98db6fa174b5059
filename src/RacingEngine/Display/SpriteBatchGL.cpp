// The shared GL set-up of the view-space sprite and quad batches.
#include "RacingEngine/Display/SpriteBatchGL.h"

#include <GLES/gl.h>

#include "General/RenderSystem/GL/GLPort.h"

namespace SpriteBatchGL {

namespace {
// Bound with GL itself (the port's record may be stale after direct GL
// calls elsewhere), then recorded, so the port and GL agree.
void bindBuffer(unsigned target, uint32_t name) {
    glBindBuffer(target, name);
    (target == GL_ARRAY_BUFFER ? GLPort::GGLState.vertexBuffer : GLPort::GGLState.indexBuffer) = name;
}
}  // namespace

void begin(uint32_t vertexBuffer, uint32_t indexBuffer) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    GLPort::tglDisableClientState_ColorArray();
    GLPort::tglDisableClientState_NormalArray();
    GLPort::tglEnableClientState_VertexArray();
    GLPort::tglEnableClientState_TextureCoordArray();
    bindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glVertexPointer(3, GL_FIXED, kStride, nullptr);
    glTexCoordPointer(2, GL_FIXED, kStride, reinterpret_cast<const void*>(static_cast<uintptr_t>(kTexCoordOffset)));
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
}

void drawQuads(uint32_t texture, int indexCount) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLPort::GGLState.texture = texture;
    if (indexCount > 0) glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void end() {
    GLPort::tglDisableClientState_VertexArray();
    GLPort::tglDisableClientState_TextureCoordArray();
    bindBuffer(GL_ARRAY_BUFFER, 0);
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

uint32_t createBuffer(unsigned target, const void* bytes, int size) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    bindBuffer(target, name);
    glBufferData(target, size, bytes, GL_DYNAMIC_DRAW);
    return name;
}

void deleteBuffer(uint32_t& name) {
    if (name == 0) return;
    glDeleteBuffers(1, &name);
    // GL unbinds a deleted buffer.
    if (GLPort::GGLState.vertexBuffer == name) GLPort::GGLState.vertexBuffer = 0;
    if (GLPort::GGLState.indexBuffer == name) GLPort::GGLState.indexBuffer = 0;
    name = 0;
}

}  // namespace SpriteBatchGL
