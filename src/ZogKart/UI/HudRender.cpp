// The heads-up display's batch renderer: the registry by texture and the
// per-texture draw through one reused dynamic vertex buffer.
#include "ZogKart/UI/HudRender.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/Math/GLFixed.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "ZogKart/UI/HudClientArrays.h"
#include "ZogKart/UI/HudObject.h"

namespace {

// Binds directly and tells the GL state port: a direct call made elsewhere
// may have left the port's record stale, and a skipped bind would draw from
// the wrong buffer.
void bindBuffer(GLenum target, uint32_t buffer) {
    glBindBuffer(target, buffer);
    if (target == GL_ARRAY_BUFFER) GLPort::GGLState.vertexBuffer = buffer;
    else GLPort::GGLState.indexBuffer = buffer;
}

// Always makes the GL call and then sets the port's record to 1 or 0, with no check of the old
// record.
void setClientArrayInHudRender(GLenum array, bool on, uint32_t& record) {
    if (on) glEnableClientState(array);
    else glDisableClientState(array);
    record = on ? 1u : 0u;
}

// Binds through bindBuffer so the port records the new name, then fills the whole buffer from
// data.
uint32_t makeBuffer(GLenum target, GLsizeiptr bytes, const void* data) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    bindBuffer(target, name);
    glBufferData(target, bytes, data, GL_DYNAMIC_DRAW);
    return name;
}

// Name 0 means there is no buffer. Port records that held the deleted name are cleared so they
// cannot point at a freed name.
void deleteBuffer(uint32_t& name) {
    if (name == 0) return;
    GLuint n = name;
    glDeleteBuffers(1, &n);
    if (GLPort::GGLState.vertexBuffer == name) GLPort::GGLState.vertexBuffer = 0;
    if (GLPort::GGLState.indexBuffer == name) GLPort::GGLState.indexBuffer = 0;
    name = 0;
}

// One vertex: position and texture coordinate as 16.16 (fx32 shifted left by
// 4 bits), then the colour word's bytes R, G, B, A.
void putVertex(uint8_t* out, fx32 x, fx32 y, fx32 z, fx32 u, fx32 v, uint32_t color) {
    // Five 32-bit values take bytes 0 to 19, and the colour takes 20 to 23, which makes up the 24
    // bytes of kVertexBytes.
    const int32_t values[5] = {toGLFixed(x), toGLFixed(y), toGLFixed(z), toGLFixed(u), toGLFixed(v)};
    std::memcpy(out, values, sizeof values);
    // The colour word's low byte is red.
    const uint8_t rgba[4] = {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                             static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 24)};
    std::memcpy(out + 20, rgba, 4);
}

}  // namespace

HudRender::HudRender() {
    // Both images are zeroed so that init's first upload has defined contents.
    std::memset(mVertexImage, 0, sizeof mVertexImage);
    std::memset(mIndexImage, 0, sizeof mIndexImage);
}

HudRender::~HudRender() { unInit(); }

void HudRender::init() {
    // Quad q uses vertices 4q to 4q+3. In the order top-left, bottom-left, top-right,
    // bottom-right, its triangles are (n, n+1, n+2) and (n+2, n+1, n+3). For example, q = 1 gives
    // 4, 5, 6, 6, 5, 7. The largest index, 199, fits in 16 bits.
    for (int q = 0; q < kMaxQuads; ++q) {
        const uint16_t n = static_cast<uint16_t>(4 * q);
        uint16_t* i = &mIndexImage[6 * q];
        i[0] = n;
        i[1] = n + 1;
        i[2] = n + 2;
        i[3] = n + 2;
        i[4] = n + 1;
        i[5] = n + 3;
    }
    // The loop fills 300 of the 306 indices, and the last six are zeroed.
    std::fill(mIndexImage + 6 * kMaxQuads, mIndexImage + kIndexCount, 0);
    // A buffer is made only when its name is 0, so a second init rebuilds the index image in
    // memory without uploading it again.
    if (mVertexBuffer == 0) mVertexBuffer = makeBuffer(GL_ARRAY_BUFFER, sizeof mVertexImage, mVertexImage);
    if (mIndexBuffer == 0) mIndexBuffer = makeBuffer(GL_ELEMENT_ARRAY_BUFFER, sizeof mIndexImage, mIndexImage);
}

void HudRender::unInit() {
    mObjects.clear();
    deleteBuffer(mVertexBuffer);
    deleteBuffer(mIndexBuffer);
}

void HudRender::registerHudObject(HudObject* object) {
    if (object == nullptr) return;
    // operator[] files a new texture under an empty list. The duplicate check looks only in that
    // texture's list, so unregistering needs the same texture id the object had when it was
    // registered.
    std::list<HudObject*>& list = mObjects[object->getTextureId()];
    if (std::find(list.begin(), list.end(), object) != list.end()) {
        TRACE("Can't register hudObject multi-time.\n");
        return;
    }
    list.push_back(object);
}

void HudRender::unRegisterHudObject(HudObject* object) {
    // A null object falls through to the trace.
    auto entry = object == nullptr ? mObjects.end() : mObjects.find(object->getTextureId());
    if (entry != mObjects.end()) {
        auto at = std::find(entry->second.begin(), entry->second.end(), object);
        if (at != entry->second.end()) {
            // An emptied list stays in the map, and drawTexture returns early for it once its
            // texture is bound.
            entry->second.erase(at);
            return;
        }
    }
    TRACE("Can't unregister hudObject that don't exist in HudManager.\n");
}

void HudRender::update(fx32) {}

void HudRender::beginRender() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Takes 16.16 fixed arguments, hence the shifts. x runs from 0 to the screen width and y runs
    // from 0 at the top to the height at the bottom, with depth from -100 to 100.
    glOrthox(0, kScreenWidth << 16, kScreenHeight << 16, 0, -(100 << 16), 100 << 16);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void HudRender::endRender() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

const std::list<HudObject*>* HudRender::objectsOf(uint32_t textureId) const {
    auto entry = mObjects.find(textureId);
    return entry == mObjects.end() ? nullptr : &entry->second;
}

void HudRender::render() {
    beginRender();
    // Without both buffers nothing is drawn, but the matrices are still pushed and popped in
    // pairs.
    if (mVertexBuffer != 0 && mIndexBuffer != 0) {
        HudClientArrays before;
        // The client-array states are saved here and restored after the draw.
        before.save();
        setClientArrayInHudRender(GL_COLOR_ARRAY, true, GLPort::GGLState.colorArray);
        setClientArrayInHudRender(GL_NORMAL_ARRAY, false, GLPort::GGLState.normalArray);
        setClientArrayInHudRender(GL_VERTEX_ARRAY, false, GLPort::GGLState.vertexArray);
        setClientArrayInHudRender(GL_VERTEX_ARRAY, true, GLPort::GGLState.vertexArray);
        setClientArrayInHudRender(GL_TEXTURE_COORD_ARRAY, true, GLPort::GGLState.texCoordArray);
        // Binds through bindBuffer so the port's records match what GL has bound.
        bindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
        bindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
        glEnable(GL_TEXTURE_2D);
        // The map visits textures in ascending id.
        for (const auto& [textureId, objects] : mObjects) drawTexture(textureId, objects);
        // Unbinding lets later array pointers set elsewhere refer to client memory again.
        bindBuffer(GL_ARRAY_BUFFER, 0);
        bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        before.restore();
    }
    endRender();
}

void HudRender::drawTexture(uint32_t textureId, const std::list<HudObject*>& objects) {
    glBindTexture(GL_TEXTURE_2D, textureId);
    GLPort::GGLState.texture = textureId;
    // Each texture's batch is written from the start of the same vertex buffer, replacing the
    // previous texture's quads after they have been drawn.
    int count = 0;
    for (const HudObject* object : objects) {
        // Hidden objects take no slot.
        if (object->mVisible == 0) continue;
        // At most 50 visible quads are drawn for each texture. The rest of that texture is
        // dropped, and other textures are not affected.
        if (count == kMaxQuads) {
            TRACE("Oh, too much hud object, need enlarge vertex number in hud manager.\n");
            break;
        }
        QZK_ASSERT_MSG(object->getTextureId() == textureId, "object->getTextureId() == objectsTextureMapIter->first");
        uploadQuad(*object, count * kQuadBytes);
        ++count;
    }
    if (count == 0) return;
    // The pointers are byte offsets into the bound vertex buffer: position at 0, texture
    // coordinate at 12 and colour at 20, with a stride of 24.
    glVertexPointer(3, GL_FIXED, kVertexBytes, reinterpret_cast<const void*>(0));
    glTexCoordPointer(2, GL_FIXED, kVertexBytes, reinterpret_cast<const void*>(12));
    glColorPointer(4, GL_UNSIGNED_BYTE, kVertexBytes, reinterpret_cast<const void*>(20));
    // Uses six indices per quad from the start of the index buffer.
    glDrawElements(GL_TRIANGLES, 6 * count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(0));
}

// Vertices 0 to 3: top-left, bottom-left, top-right, bottom-right.
void HudRender::uploadQuad(const HudObject& o, int offset) {
    // The quad is built on the stack and uploaded in one call. At count 49 the offset is 4704, and
    // the quad ends at 4800, which is kVertexImageBytes.
    uint8_t quad[kQuadBytes];
    const fx32 right = o.mX + o.mWidth;
    const fx32 bottom = o.mY + o.mHeight;
    putVertex(quad + 0 * kVertexBytes, o.mX, o.mY, o.mZ, o.mLeftU, o.mTopV, o.mColor);
    putVertex(quad + 1 * kVertexBytes, o.mX, bottom, o.mZ, o.mLeftU, o.mBottomV, o.mColor);
    putVertex(quad + 2 * kVertexBytes, right, o.mY, o.mZ, o.mRightU, o.mTopV, o.mColor);
    putVertex(quad + 3 * kVertexBytes, right, bottom, o.mZ, o.mRightU, o.mBottomV, o.mColor);
    glBufferSubData(GL_ARRAY_BUFFER, offset, kQuadBytes, quad);
}
