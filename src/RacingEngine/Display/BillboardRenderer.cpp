// BillboardRenderer: the unit quad, the upright rotation and the batch draw.
#include "RacingEngine/Display/BillboardRenderer.h"

#include <GLES/gl.h>

#include "General/Debug/Assert.h"
#include "General/Math/Constants.h"
#include "General/Math/FxTrig.h"
#include "General/Math/GLFixed.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/NTTexture.h"

namespace {

constexpr MtxFx43 kIdentity{{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}, {0, 0, 0}}};
constexpr GLushort kStrip[4] = {0, 1, 2, 3};
constexpr GLfloat kStripUV[8] = {0, 0, 0, 1, 1, 0, 1, 1};
// The float unit quad of batchRenderDisplayList, in strip order.
constexpr GLfloat kUnitQuad[12] = {-0.5f, 0.5f, 0, -0.5f, -0.5f, 0, 0.5f, 0.5f, 0, 0.5f, -0.5f, 0};
// The tilt of the horizontal billboard: 1963 raw radians in degrees.
constexpr fx32 kTiltRadians = 1963;

// The race camera's viewing axis, normalised.
VecFx32 viewingAxis() {
    const auto* camera = dynamic_cast<const RaceCamera*>(CameraManager::mCameraList[CameraType_Race]);
    QZK_ASSERT_MSG(camera != nullptr, "RaceCamRef");
    VecFx32 axis;
    gSafeNormalize(&camera->look, &axis);
    return axis;
}

// An angle index (65536 a turn) in degrees: to 20.12 radians, then times
// 180 / pi.
Fixed degreesOf(long angle) {
    const fx32 radians = fx32((int64_t(angle) * 411775 + 524288) >> 20);
    return Fixed::fromRaw(radians) * PI_INVDIV_180;
}

// Multiplies the GL matrix by rows r0, r1, r2 and translation row t (each
// row one GL column; the fourth column 0, 0, 0, 1).
void multiplyRows(const fx32 (&rows)[4][3]) {
    GLfixed m[16] = {0};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) m[4 * i + j] = toGLFixed(rows[i][j]);
    m[15] = 0x10000;
    glMultMatrixx(m);
}

// The camera matrix with its 3 x 3 transposed, translation row kept.
void multiplyTransposedCamera() {
    const MtxFx43& c = BillboardRenderer::mCameraMtx;
    fx32 rows[4][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) rows[i][j] = c.m[j][i];
    for (int j = 0; j < 3; ++j) rows[3][j] = c.m[3][j];
    multiplyRows(rows);
}

// The tilt A about x times the turn B about y, as rows (cos B, 0, -sin B),
// (sin A sin B, cos A, sin A cos B), (cos A sin B, -sin A, cos A cos B).
void multiplyTiltAndTurn(Fixed a, Fixed b) {
    const fx32 sa = sin_degree(a).raw(), ca = cos_degree(a).raw();
    const fx32 sb = sin_degree(b).raw(), cb = cos_degree(b).raw();
    const fx32 rows[4][3] = {
        {cb, 0, -sb}, {gMulFx32(sa, sb), ca, gMulFx32(sa, cb)}, {gMulFx32(ca, sb), -sa, gMulFx32(ca, cb)}, {0, 0, 0}};
    multiplyRows(rows);
}

// The client arrays and the texture as the batch draw leaves them, set in GL
// and in the port's record; no buffer is bound, as the arrays are in client
// memory.
void prepareBatchState(unsigned int texture) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLPort::GGLState.texture = texture;
    GLPort::tglBindVertexBuffer(0);
    GLPort::tglBindIndexBuffer(0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    GLPort::GGLState.colorArray = 0;
    GLPort::GGLState.normalArray = 0;
    GLPort::GGLState.vertexArray = 1;
    GLPort::GGLState.texCoordArray = 1;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
}

}  // namespace

MtxFx43 BillboardRenderer::mCameraMtx = kIdentity;
MtxFx43 BillboardRenderer::mTrasposeCameraMtx = kIdentity;
NTTexture* BillboardRenderer::mTexture = nullptr;
int32_t BillboardRenderer::mAlpha = 31;
uint32_t BillboardRenderer::mOglVb = 0;
uint32_t BillboardRenderer::mOglIb = 0;
int32_t BillboardRenderer::mVertexSize = 20;
int32_t BillboardRenderer::mVb_Pos_Offset = 0;
int32_t BillboardRenderer::mVb_Tex_Offset = 12;

void BillboardRenderer::Initialize() {
    constexpr GLfixed h = 0x8000, one = 0x10000;
    const GLfixed vertices[20] = {-h, h, 0, 0, 0, -h, -h, 0, 0, one, h, h, 0, one, 0, h, -h, 0, one, one};
    mVertexSize = 20;
    mVb_Pos_Offset = 0;
    mVb_Tex_Offset = 12;
    if (mOglVb == 0) glGenBuffers(1, &mOglVb);
    if (mOglIb == 0) glGenBuffers(1, &mOglIb);
    GLPort::tglBindVertexBuffer(mOglVb);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    GLPort::tglBindIndexBuffer(mOglIb);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kStrip, kStrip, GL_STATIC_DRAW);
}

void BillboardRenderer::Destroy() {
    // Deleting a bound buffer unbinds it in GL: the port's record follows.
    if (mOglVb != 0) {
        if (GLPort::GGLState.vertexBuffer == mOglVb) GLPort::GGLState.vertexBuffer = 0;
        glDeleteBuffers(1, &mOglVb);
    }
    if (mOglIb != 0) {
        if (GLPort::GGLState.indexBuffer == mOglIb) GLPort::GGLState.indexBuffer = 0;
        glDeleteBuffers(1, &mOglIb);
    }
    mOglVb = mOglIb = 0;
}

void BillboardRenderer::setCameraMatrix(const MtxFx43& m) {
    mCameraMtx = m;
    const VecFx32 a{m.m[0][0], m.m[1][0], m.m[2][0]};
    Vector3Fx b(m.m[0][2], 0, m.m[2][2]);
    b.normalize();
    VecFx32 c;
    VEC_CrossProduct(&b, &a, &c);
    MtxFx43 u;
    for (int i = 0; i < 3; ++i) {
        u.m[i][0] = (&a.x)[i];
        u.m[i][1] = (&c.x)[i];
        u.m[i][2] = (&b.x)[i];
    }
    MTX_Transpose43_(&u, &mTrasposeCameraMtx);
    // The transpose writes the 3 x 3 only: the translation row is m's.
    for (int j = 0; j < 3; ++j) mTrasposeCameraMtx.m[3][j] = m.m[3][j];
}

void BillboardRenderer::batchRenderBegin() {
    glPushMatrix();
    mCameraMtx = mTrasposeCameraMtx;
}

void BillboardRenderer::batchRenderEnd() { glPopMatrix(); }

void BillboardRenderer::batchRender(long size, const VecFx32& position, Boolean rotate, long angle) {
    batchRenderWithUV(size, position, Vector2Fx(0, 0), Vector2Fx(4096, 4096), rotate, angle);
}

void BillboardRenderer::batchRenderWithUV(long size, const VecFx32& position, const Vector2Fx& uvStart,
                                          const Vector2Fx& uvEnd, Boolean rotate, long angle) {
    const fx32 s = fx32(size);
    VecFx32 corners[4] = {{s, -s, 2048}, {s, s, 2048}, {-s, s, 2048}, {-s, -s, 2048}};
    if (rotate) {
        // A horizontal square, tilted towards the camera and turned by angle.
        corners[0] = {s, 2048, -s};
        corners[1] = {s, 2048, s};
        corners[2] = {-s, 2048, s};
        corners[3] = {-s, 2048, -s};
    } else if (angle != 0) {
        const VecFx32 axis = viewingAxis();
        const int entry = int((uint32_t(angle) & 0xFFFFu) >> 4);
        MtxFx43 r;
        MTX_RotAxis43(&r, &axis, FX_SinCosTable_[entry * 2], FX_SinCosTable_[entry * 2 + 1]);
        for (VecFx32& p : corners) MTX_MultVec43(&p, &r, &p);
    }
    glPushMatrix();
    glTranslatex(toGLFixed(position.x), toGLFixed(position.y), toGLFixed(position.z));
    glScalex(toGLFixed(s), toGLFixed(s), toGLFixed(s));
    if (rotate) {
        multiplyTransposedCamera();
        multiplyTiltAndTurn(Fixed::fromRaw(kTiltRadians) * PI_INVDIV_180, degreesOf(angle));
    }
    prepareBatchState(mTexture != nullptr ? mTexture->glName() : 0);
    // P2 top-left, P3 bottom-left, P1 top-right, P0 bottom-right.
    GLfloat vertices[12];
    const VecFx32* order[4] = {&corners[2], &corners[3], &corners[1], &corners[0]};
    for (int k = 0; k < 4; ++k) {
        vertices[3 * k] = GLfloat(order[k]->x) / 4096.0f;
        vertices[3 * k + 1] = GLfloat(order[k]->y) / 4096.0f;
        vertices[3 * k + 2] = GLfloat(order[k]->z) / 4096.0f;
    }
    const GLfloat u0 = GLfloat(uvStart.x) / 4096.0f, v0 = GLfloat(uvStart.y) / 4096.0f;
    const GLfloat u1 = GLfloat(uvEnd.x) / 4096.0f, v1 = GLfloat(uvEnd.y) / 4096.0f;
    const GLfloat uv[8] = {u0, v0, u0, v1, u1, v0, u1, v1};
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, kStrip);
    glPopMatrix();
}

void BillboardRenderer::batchRenderDisplayList(const VecFx32& position, unsigned char*, unsigned int, long angleX,
                                               long angleY, long angleZ, int, long scale) {
    glPushMatrix();
    glTranslatex(toGLFixed(position.x), toGLFixed(position.y), toGLFixed(position.z));
    multiplyTransposedCamera();
    // About x, then y, then z, each in degrees as the horizontal billboard's
    // turn.
    glRotatex(toGLFixed(degreesOf(angleX).raw()), 0x10000, 0, 0);
    glRotatex(toGLFixed(degreesOf(angleY).raw()), 0, 0x10000, 0);
    glRotatex(toGLFixed(degreesOf(angleZ).raw()), 0, 0, 0x10000);
    glScalex(toGLFixed(fx32(scale)), toGLFixed(fx32(scale)), 0x10000);
    glEnable(GL_TEXTURE_2D);
    const unsigned int texture = mTexture != nullptr ? mTexture->glName() : 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    GLPort::GGLState.texture = texture;
    GLPort::tglBindVertexBuffer(0);
    GLPort::tglBindIndexBuffer(0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    GLPort::GGLState.vertexArray = 1;
    GLPort::GGLState.texCoordArray = 1;
    glVertexPointer(3, GL_FLOAT, 0, kUnitQuad);
    glTexCoordPointer(2, GL_FLOAT, 0, kStripUV);
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, kStrip);
    glPopMatrix();
}

void BillboardRenderer::ImproveRender(const VecFx32& position, long width, long height, unsigned int texture) {
    glPushMatrix();
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    glTranslatex(toGLFixed(position.x), toGLFixed(position.y), toGLFixed(position.z));
    // Row i of the rotation is GL column i.
    GLfixed m[16] = {0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[4 * i + j] = toGLFixed(mTrasposeCameraMtx.m[i][j]);
    m[15] = 0x10000;
    glMultMatrixx(m);
    glScalex(toGLFixed(fx32(width)), toGLFixed(fx32(height)), 0x10000);
    if (texture != 0) {
        glEnable(GL_TEXTURE_2D);
        GLPort::tglBindTexture(GL_TEXTURE_2D, texture);
    }
    GLPort::tglDisableClientState_ColorArray();
    GLPort::tglDisableClientState_NormalArray();
    GLPort::tglEnableClientState_VertexArray();
    GLPort::tglEnableClientState_TextureCoordArray();
    GLPort::tglBindVertexBuffer(mOglVb);
    GLPort::tglBindIndexBuffer(mOglIb);
    glVertexPointer(3, GL_FIXED, mVertexSize, reinterpret_cast<const void*>(intptr_t(mVb_Pos_Offset)));
    glTexCoordPointer(2, GL_FIXED, mVertexSize, reinterpret_cast<const void*>(intptr_t(mVb_Tex_Offset)));
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, nullptr);
    glPopMatrix();
}
