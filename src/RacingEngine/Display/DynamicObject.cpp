// DynamicObject: the motion steps, loading its model and drawing its nodes.
#include "RacingEngine/Display/DynamicObject.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdlib>

#include "General/Debug/Trace.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/System/ArcFileManager.h"

namespace {
// 360.0 and 128.0 in the 4096-per-one fixed point, the wrap limits of the spin angle and of the
// scroll offsets.
constexpr fx32 k360 = 360 * 4096;
constexpr fx32 k128 = 128 * 4096;

fx32 fxAbs(fx32 v) { return v < 0 ? -v : v; }
}  // namespace

// Reads the whole archive file into blob and prepares model over those bytes. An invalid id, an
// unreadable size, a short read or a refused model clears blob, traces the cause under what, and
// returns false.
bool gLoadModelFile(int fileId, const char* what, std::vector<uint8_t>& blob, ModelData& model) {
    blob.clear();
    if (fileId == FileId::INVALID_ID) {
        TRACE("%s: invalid model file id, no model.\n", what);
        return false;
    }
    const int32_t size = ArcFileManager::size(fileId);
    if (size <= 0) {
        TRACE("%s: model file %d cannot be read, no model.\n", what, fileId);
        return false;
    }
    blob.resize(size_t(size));
    if (ArcFileManager::read(fileId, blob.data()) != size || !model.prepare(blob.data(), uint32_t(size))) {
        TRACE("%s: model file %d refused, no model.\n", what, fileId);
        blob.clear();
        return false;
    }
    return true;
}

DynamicObject::~DynamicObject() { mModel.release(); }

// x, y and z are read but dropped, and the position starts at the origin.
void DynamicObject::initMotion(const SResource* res) {
    res->getFx32(MemberName("x"));
    res->getFx32(MemberName("y"));
    res->getFx32(MemberName("z"));
    position = {0, 0, 0};
    moveType = res->getInt32(MemberName("movetype"));
    if (moveType & Move_Spin) {
        spinDirection = res->getInt32(MemberName("rotationdirection"));
        spinSpeed = res->getFx32(MemberName("rotationspeed"));
    }
    if (moveType & Move_UpDown) {
        updownDirection = res->getInt32(MemberName("updowndirection"));
        updownDirectionCopy = updownDirection;
        // The configured up-down speed is doubled by a one-bit shift: 1.5 becomes 3.0.
        const fx32 v = static_cast<fx32>(static_cast<uint32_t>(res->getFx32(MemberName("updownspeed"))) << 1);
        updownSpeed2 = v;
        updownBound = res->getFx32(MemberName("updownbound"));
        updownAccel = res->getFx32(MemberName("updownaccel"));
        updownVelocity = updownDirection != 0 ? -v : v;
        // The peak is v²/(2·accel), the height that speed v reaches against that deceleration: v
        // 2.0 with accel 1.0 gives 2.0.
        peakHeight = gDivFx32(gMulFx32(v, v), static_cast<fx32>(static_cast<uint32_t>(updownAccel) * 2u));
    }
    scrollDirections = res->getInt32(MemberName("textureanimdirection"));
    maxScrollSpeed[0] = res->getFx32(MemberName("textureanimmaxspeedhorizontal"));
    maxScrollSpeed[1] = res->getFx32(MemberName("textureanimmaxspeedvertical"));
    scrollAccel[0] = res->getFx32(MemberName("textureanimaccelhorizontal"));
    scrollAccel[1] = res->getFx32(MemberName("textureanimaccelvertical"));
    // Scrolling starts at full speed with the configured acceleration.
    for (int i = 0; i < 2; ++i) {
        scrollSpeed[i] = maxScrollSpeed[i];
        currentScrollAccel[i] = scrollAccel[i];
    }
    vertexAlpha = res->getUInt16(MemberName("vertexalphavalue"));
}

// Motion is always read. Without a model or a "textures" member, no draw nodes are built, so
// render draws nothing.
void DynamicObject::init(const SResource* res, TextureManager* textures) {
    initMotion(res);
    if (!gLoadModelFile(res->getFileId(MemberName("model")), "DynamicObject", mBlob, mModel)) return;
    const SResource* texturesRes = res->getResource(MemberName("textures"));
    if (texturesRes == nullptr) return;
    std::vector<DisplayListForGL::DrawCallNode> nodes;
    for (int i = 0; i < mModel.getNumDisplayLists(); ++i) {
        DisplayList* list = mModel.getDisplayList(i);
        if (list == nullptr) continue;
        // Lists whose graphic data does not load add no nodes.
        list->loadAllTextures(texturesRes, textures, 0);
        const DisplayListForGL::GraphicData* data = list->mGraphicData;
        if (data == nullptr) continue;
        DisplayListForGL::AppendDrawCalls(data, nodes);
    }
    nodes.shrink_to_fit();
    mNodes = std::move(nodes);
}

// Direction 0 turns backward, 1 forward, and any other value holds the angle. One pass of wrapping
// suffices while each step stays under 360: 350 plus 20 gives 10.
void DynamicObject::updateRotation(long dt) {
    const fx32 step = gMulFx32(static_cast<fx32>(dt), spinSpeed);
    if (spinDirection == 0) spinAngle -= step;
    else if (spinDirection == 1) spinAngle += step;
    if (spinAngle < 0) spinAngle += k360;
    if (spinAngle > k360) spinAngle -= k360;
}

void DynamicObject::updateUpdown(long dt) {
    const fx32 t = static_cast<fx32>(dt);
    fx32& y = updownOffset;
    fx32& w = updownVelocity;
    // Acceleration always pulls the offset back toward 0, so it swings about the rest height.
    if (y > 0) w -= gMulFx32(t, updownAccel);
    else if (y < 0) w += gMulFx32(t, updownAccel);
    y += gMulFx32(t, w);
    const fx32 b = updownBound;
    // Past a bound, the offset is mirrored back inside and the velocity turned inward: bound 1.0
    // with offset 1.2 gives 0.8.
    if (y > b) {
        y = 2 * b - y;
        w = -fxAbs(w);
    }
    if (y < -b) {
        y = -2 * b - y;
        w = fxAbs(w);
    }
    // The peak caps the swing; reaching it stops the velocity, and the pull toward 0 starts it
    // again.
    if (y > peakHeight) {
        y = peakHeight;
        w = 0;
    } else if (y < -peakHeight) {
        y = -peakHeight;
        w = 0;
    }
}

// Speed changes by the current acceleration and moves the offset, which is wrapped into ±128.0.
// When the speed passes its limit it is clamped and the acceleration reverses, so the speed swings
// between the two limits.
void DynamicObject::scrollAxis(int axis, long dt) {
    const fx32 t = static_cast<fx32>(dt);
    fx32& speed = scrollSpeed[axis];
    fx32& offset = scrollOffset[axis];
    speed += gMulFx32(t, currentScrollAccel[axis]);
    offset += gMulFx32(speed, t);
    while (offset > k128) offset -= k128;
    while (offset < -k128) offset += k128;
    const fx32 limit = fxAbs(maxScrollSpeed[axis]);
    if (fxAbs(speed) > limit) {
        speed = speed > 0 ? limit : -limit;
        currentScrollAccel[axis] = -currentScrollAccel[axis];
    }
}

void DynamicObject::updateTextureAnim(long dt) {
    // Bit Scroll_Horizontal drives axis 0 and bit Scroll_Vertical drives axis 1.
    if (scrollDirections == 0) return;
    if (scrollDirections & Scroll_Horizontal) scrollAxis(0, dt);
    if (scrollDirections & Scroll_Vertical) scrollAxis(1, dt);
}

void DynamicObject::update(long dt, Camera*) {
    if (moveType & Move_Spin) updateRotation(dt);
    if (moveType & Move_UpDown) updateUpdown(dt);
    updateTextureAnim(dt);
}

// Velocities and the scroll state are kept; only the flag, angle and up-down offset are cleared.
void DynamicObject::reset() {
    flag = False;
    spinAngle = 0;
    updownOffset = 0;
    updownDirectionCopy = 0;
}

// The current matrix mode is saved and restored at the end, because the up-down and scroll steps
// switch between the model-view and texture matrices.
void DynamicObject::render() {
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    const bool moved = (moveType & Move_UpDown) != 0;
    const bool scrolled = scrollDirections != 0;
    if (moved) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // The model is lowered by 1.5 (6144) below its up-down offset.
        glTranslatef(0.0f, static_cast<float>(updownOffset - 6144) / 4096.0f, 0.0f);
    }
    if (scrolled) {
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        const float u = static_cast<float>(scrollOffset[0]) / 4096.0f / 128.0f;
        const float v = static_cast<float>(scrollOffset[1]) / 4096.0f / 128.0f;
        // An offset of 64.0 moves the texture by 0.5; the shift turns 20.12 into 16.16.
        glTranslatex(gFloatToFx32(u) << 4, gFloatToFx32(v) << 4, 0);
    }
    glEnable(GL_BLEND);
    for (const DisplayListForGL::DrawCallNode& node : mNodes) renderNode(node);
    glDisable(GL_BLEND);
    if (moved) {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    if (scrolled) {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
    }
    glMatrixMode(GLenum(mode));
}

// Nodes without a texture are skipped, and a nonzero skip sets the arrays but draws nothing. Every
// node ends with all four client arrays off and no buffers bound, so the next starts from that
// state.
void DynamicObject::renderNode(const DisplayListForGL::DrawCallNode& node) {
    if (node.texture == 0) return;
    // Each node leaves every array off, so positions are switched on again
    // with the other arrays of the vertex format.
    GLPort::tglEnableClientState_VertexArray();
    node.graphicData->setElementType(DisplayListForGL::VF_ALL);
    if (node.graphicData->skip == 0) {
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        GLPort::tglBindTexture(GL_TEXTURE_2D, node.texture);
        node.graphicData->drawSubset(*node.attribute, DisplayListForGL::VF_ALL);
    }
    GLPort::tglDisableClientState_VertexArray();
    GLPort::tglDisableClientState_ColorArray();
    GLPort::tglDisableClientState_NormalArray();
    GLPort::tglDisableClientState_TextureCoordArray();
    GLPort::tglBindVertexBuffer(0);
    GLPort::tglBindIndexBuffer(0);
}
